// The tooltip window on its own: its title.
#include "ui/tooltip_window.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using platform::TooltipWindow;

namespace {

struct TooltipWindowTest : ::testing::Test {
    TooltipWindowTest()
    {
        parent.setGeometry(100, 100, 400, 300);
        parent.show();
    }

    // An information balloon with a title, tracked to the point, as a day's balloon is.
    void ShowBalloon(TooltipWindow& tip, const QString& title, const QString& text, QPoint at)
    {
        platform::TooltipLook look;
        look.Balloon = true;
        look.Icon = 1;
        look.Title = title;
        look.Text = text;
        tip.SetLook(look);
        tip.SetCloseBox(true);
        tip.TrackPosition(at);
        tip.TrackActivate(true);
    }

    QWidget parent;
};

} // namespace

// A date is the title of a day's balloon, and its text may be narrower than the title: the
// title still shows whole, whatever fraction of a pixel its glyphs add up to.
TEST_F(TooltipWindowTest, TheTitleShowsWhole)
{
    TooltipWindow tip(&parent, true);
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QString formats[] = {us.dateFormat(QLocale::ShortFormat), "dd/MM/yyyy", "d MMM yyyy", "dddd d MMMM yyyy"};
    for (const QString& format : formats) {
        for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
            const QString title = us.toString(d, format);
            for (const QString& text : {QStringLiteral("Birthday"), QStringLiteral("A"), QString(40, u'w')}) {
                ShowBalloon(tip, title, text, QPoint(300, 300));
                ASSERT_EQ(tip.ShownTitle(), title) << text.toStdString();
            }
        }
    }
    // Wider than the screen: cut to it.
    const QString wide(2000, u'w');
    ShowBalloon(tip, wide, "Birthday", QPoint(300, 300));
    EXPECT_TRUE(tip.ShownTitle().endsWith(QChar(0x2026)));
    EXPECT_LE(tip.width(), tip.screen()->availableGeometry().width());
}
