// The month and year captions: the hand the pointer shows over a caption is the way a
// left press turns the calendar.
#include "support/running_calendar.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
constexpr int kLeft = 1, kRight = 2, kShift = 1, kCtrl = 2;

class ItemMenus : public testsupport::RunningCalendarTest {};
} // namespace

TEST_F(ItemMenus, APressOnACaptionTurnsTheWayItsHandPoints)
{
    const struct {
        bool year;
        int shift;
        int month, yearShown; // after the press, from December 2026
    } cases[] = {
        {false, 0, 1, 2027},      {false, kCtrl, 11, 2026},  {true, 0, 12, 2027},
        {true, kCtrl, 12, 2025},  {false, kShift, 12, 2026}, // Shift: the picture balloon, no turn
        {true, kShift, 12, 2026},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.year ? "year" : "month") << " shift " << c.shift);
        testsupport::TestCalendar& w = Open();
        ASSERT_EQ(w.DisplayedDate().month(), 12);
        if (c.year) {
            w.lblYear_MouseMove(0, c.shift, 10, 10);
            w.lblYear_MouseDown(kLeft, c.shift, 10, 10);
        } else {
            w.lblMonth_MouseMove(0, c.shift, 10, 10);
            w.lblMonth_MouseDown(kLeft, c.shift, 10, 10);
        }
        EXPECT_EQ(w.DisplayedDate().month(), c.month);
        EXPECT_EQ(w.DisplayedDate().year(), c.yearShown);
    }
}

TEST_F(ItemMenus, TheYearMenuOffersTheCalendarsYearsAlone)
{
    // Five years back and six ahead, as far as the years 1 to 9999 reach; "Current Year"
    // stands in place of the fifth ahead when another year is shown.
    const struct {
        int shown, today;
        QStringList years;
        QStringList checked;
    } cases[] = {
        {9999, 2026, {"9994", "9995", "9996", "9997", "9998", "9999", "Current Year"}, {}},
        {9997, 2026, {"9992", "9993", "9994", "9995", "9996", "9997", "9998", "9999", "Current Year"}, {}},
        {9999, 9999, {"9994", "9995", "9996", "9997", "9998", "9999"}, {"9999"}},
        {1, 2026, {"1", "2", "3", "4", "5", "Current Year", "7"}, {}},
        {1, 1, {"1", "2", "3", "4", "5", "6", "7"}, {"1"}},
        {2026,
         2026,
         {"2021", "2022", "2023", "2024", "2025", "2026", "2027", "2028", "2029", "2030", "2031", "2032"},
         {"2026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " shown, today in " << c.today);
        clock_.Set(QDateTime(QDate(c.today, 12, 10), QTime(10, 0)));
        testsupport::TestCalendar& w = Open();
        w.ApplySetting("Year", QString::number(c.shown), "Year");
        ASSERT_EQ(w.DisplayedDate().year(), c.shown);
        platform::ScriptedMenus menus;
        w.lblYear_MouseDown(kRight, 0, 10, 10);
        ASSERT_EQ(menus.Offered().size(), 1u);
        QStringList years = menus.Offered()[0].filter(QRegularExpression("^Year/"));
        years.replaceInStrings(QRegularExpression("^Year/"), QString());
        EXPECT_EQ(years, c.years);
        QStringList checked;
        const platform::MenuItemArray& items = w.MenusArea().ItemMenuItem3;
        for (int i = 1; i <= items.Count(); ++i)
            if (items(i).Visible() && items(i).Checked())
                checked << items(i).Caption();
        EXPECT_EQ(checked, c.checked);
    }
}
