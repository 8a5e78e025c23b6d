// The tooltip window on its own: its title, the lines it shows within the screen, and an
// ordinary tooltip it pops up over.
#include "ui/tooltip_window.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QEvent>
#include <QLocale>
#include <QScreen>
#include <QTest>
#include <QToolTip>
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
    ~TooltipWindowTest() override { QToolTip::hideText(); }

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

// The ordinary tooltip shown now, or nullptr.
QWidget* PlainTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->inherits("QTipLabel"))
            return w;
    return nullptr;
}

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

// Lines of text as many as the screen's height holds are all shown; one more, and the last
// that fits ends in an ellipsis.
TEST_F(TooltipWindowTest, TextThatExactlyFitsTheScreensHeightKeepsItsLastLine)
{
    TooltipWindow tip(&parent, true);
    const QRect screen = parent.screen()->availableGeometry();
    const auto lines = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("line %1").arg(i);
        return l;
    };
    // Each line adds the same height: how many fit is measured, not worked out here.
    ShowBalloon(tip, "25/12/2026", lines(1).join("\r\n"), QPoint(300, 0));
    const int one = tip.height();
    ShowBalloon(tip, "25/12/2026", lines(2).join("\r\n"), QPoint(300, 0));
    const int step = tip.height() - one;
    ASSERT_GT(step, 0);
    const int fitting = (screen.height() - one) / step + 1;
    ASSERT_GT(fitting, 3);
    const struct {
        int lines;
        bool whole;
    } cases[] = {{fitting - 1, true}, {fitting, true}, {fitting + 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        const QStringList text = lines(c.lines);
        ShowBalloon(tip, "25/12/2026", text.join("\r\n"), QPoint(300, 0));
        EXPECT_LE(tip.height(), screen.height());
        if (c.whole) {
            EXPECT_EQ(tip.ShownLines(), text);
        } else {
            ASSERT_EQ(tip.ShownLines().size(), fitting);
            EXPECT_TRUE(tip.ShownLines().back().endsWith(QChar(0x2026))) << tip.ShownLines().back().toStdString();
        }
    }
}

// An ordinary tooltip shown where a balloon pops up moves off it, whether the balloon is
// shown at a point or comes as a hover tip.
TEST_F(TooltipWindowTest, ATooltipShownWhereABalloonPopsUpMovesOffIt)
{
    for (const bool tracking : {true, false}) {
        SCOPED_TRACE(tracking ? "tracking" : "hover");
        QToolTip::showText(parent.mapToGlobal(QPoint(100, 100)), "Christmas Day", &parent);
        const QWidget* plain = PlainTip();
        ASSERT_NE(plain, nullptr);
        const QRect before = plain->geometry();
        TooltipWindow tip(&parent, tracking);
        if (tracking) {
            ShowBalloon(tip, "25/12/2026", "Christmas Day", before.topLeft());
        } else {
            // A hover tip shows a little left of and below the pointer.
            QCursor::setPos(before.topLeft() + QPoint(30, -10));
            tip.SetText("Christmas Day");
            tip.SetDelays(5000, 10);
            parent.setAttribute(Qt::WA_UnderMouse, true);
            QEvent enter(QEvent::Enter);
            QApplication::sendEvent(&parent, &enter);
            EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isVisible(); }, 2000));
            parent.setAttribute(Qt::WA_UnderMouse, false);
        }
        ASSERT_TRUE(tip.isVisible());
        ASSERT_TRUE(tip.geometry().intersects(before)) << "the balloon does not pop up over the tooltip";
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_FALSE(plain->geometry().intersects(tip.geometry()));
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return PlainTip() == nullptr; }, 2000));
    }
}
