#pragma once
// Where a test points the mouse on a calendar window, in pixels of the window.
#include "support/test_calendar.h"
#include "ui/twips.h"

#include <QPoint>
#include <QRectF>
#include <gtest/gtest.h>

namespace testsupport {

inline QPoint Pixels(QPointF twips)
{
    return {platform::TwipsToPixelsX(twips.x()), platform::TwipsToPixelsY(twips.y())};
}

// A point (twips) where the control itself, not one above it, takes the mouse.
inline QPointF BarePointOf(TestCalendar& w, const platform::LightControl& c)
{
    const QRectF r = c.RectTwips();
    for (double y = r.top() + 30; y < r.bottom(); y += 45)
        for (double x = r.left() + 30; x < r.right(); x += 45)
            if (w.ControlAt(x, y) == &c)
                return {x, y};
    ADD_FAILURE() << "no bare point on " << c.Name().toStdString();
    return {};
}

} // namespace testsupport
