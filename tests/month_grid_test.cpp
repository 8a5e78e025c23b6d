/*
 * Tests the calendar's month view. Its 49 date labels are seven weekday headings followed by six
 * seven-day rows from cell 8 to 49, starting on the configured week start day. The tests cover how
 * moving by month, year or page corner keeps the day and the years 1 to 9999, how a cell's colour,
 * font and tooltip come from the personal, year and special-day tables, and how the year tables
 * are saved and shifted when the year changes. The fixture writes the country's settings file with
 * a week start day and opens the calendar under a fixed clock, with message boxes scripted.
 */
#include "core/colour_names.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/settings_store.h"
#include "core/year_dates.h"
#include "support/test_folders.h"
#include "system/clock.h"
#include "system/message_box.h"
#include "tests/support/test_calendar.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace mduAlmanorvqueLib;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

using testsupport::CellOf;

namespace {
// A date cell's Tag holds its date as text; a cell without a date, such as one before 1 January 1,
// gives an invalid QDate.
QDate CellDate(testsupport::TestCalendar& w, int i) { return conv::DateFromText(w.lblDate(i).Tag).value_or(QDate()); }

// The captions of the sixth row: all seven filled or all seven empty.
enum class SixthRow { Empty, Full, Mixed };
// Counts the filled captions of cells 43 to 49, the sixth row; Mixed would mean a row shown only
// in part.
SixthRow SixthRowOf(testsupport::TestCalendar& w)
{
    int filled = 0;
    for (int i = 43; i <= 49; ++i)
        filled += w.lblDate(i).Caption().isEmpty() ? 0 : 1;
    return filled == 0 ? SixthRow::Empty : filled == 7 ? SixthRow::Full : SixthRow::Mixed;
}

// A click on a page-turn corner that is shown.
std::function<void(testsupport::TestCalendar&)> TurnPage(int index)
{
    // A corner's Tag of "1" marks it as shown; a click on a hidden corner does not turn the page.
    return [index](testsupport::TestCalendar& w) {
        w.imgPageCorner(index).Tag = "1";
        w.imgPageCorner_Click(index);
    };
}
} // namespace

class MonthGrid : public testsupport::CalendarFolderTest {
protected:
    QString Country(const QString& f = {}) const { return Path("tester/United Kingdom/" + f); }
    std::unique_ptr<testsupport::TestCalendar> Open(QDate start, const QString& weekStart = "1")
    {
        // Only the week start day is written, so every other setting keeps its default.
        WriteBytes(Country("Almanorvique.ini"), ("Week Start Day=" + weekStart + "\r\n").toLatin1());
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
        auto w = std::make_unique<testsupport::TestCalendar>();
        w->ShowMe(0, start);
        return w;
    }

    // The clock is fixed at 15 March 2026, 10:00, so "today" and the year menus do not depend on
    // when the tests run.
    platform::FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    platform::ScriptedMessageBox boxes_;
};

namespace {
// More digits than a number of the system holds.
const std::string kTooLongDigits(400, '2');
const char* const kTooLong = kTooLongDigits.c_str();
} // namespace

TEST_F(MonthGrid, TheGridCoversSixWeeksFromTheWeekStartDay)
{
    const struct {
        const char* what;
        QDate month;
        const char* weekStart;
        QDate cell8, cell43;
        SixthRow sixth;
    } cases[] = {
        {"1st on the week start day", QDate(2026, 3, 10), "1", QDate(2026, 3, 1), QDate(2026, 4, 5), SixthRow::Empty},
        {"31 days, 1st in the last column", QDate(2026, 8, 20), "1", QDate(2026, 7, 26), QDate(2026, 8, 30),
         SixthRow::Full},
        {"common February from the week start", QDate(2026, 2, 14), "1", QDate(2026, 2, 1), QDate(2026, 3, 8),
         SixthRow::Empty},
        {"Monday first", QDate(2026, 3, 10), "2", QDate(2026, 2, 23), QDate(2026, 3, 30), SixthRow::Full},
        {"Saturday first", QDate(2026, 3, 10), "7", QDate(2026, 2, 28), QDate(2026, 4, 4), SixthRow::Empty},
        {"week start 0 is Sunday", QDate(2026, 8, 20), "0", QDate(2026, 7, 26), QDate(2026, 8, 30), SixthRow::Full},
        {"week start 9 is Sunday", QDate(2026, 8, 20), "9", QDate(2026, 7, 26), QDate(2026, 8, 30), SixthRow::Full},
        {"a word is Sunday", QDate(2026, 8, 20), "Monday", QDate(2026, 7, 26), QDate(2026, 8, 30), SixthRow::Full},
        {"a number too long to read is Sunday", QDate(2026, 8, 20), kTooLong, QDate(2026, 7, 26), QDate(2026, 8, 30),
         SixthRow::Full},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Open(c.month, c.weekStart);
        // Seven heading labels plus six rows of seven days.
        ASSERT_EQ(w->lblDate.Count(), 49);
        EXPECT_EQ(CellDate(*w, 8), c.cell8);
        EXPECT_EQ(CellDate(*w, 43), c.cell43);
        // The six rows span 42 days, so the last cell is 41 days after cell 8.
        EXPECT_EQ(CellDate(*w, 49), c.cell8.addDays(41));
        EXPECT_EQ(SixthRowOf(*w), c.sixth);
        for (int i = 8; i <= 42; ++i) {
            // Cells 8 to 42 always show their day number, also for days of the months either side.
            EXPECT_EQ(w->lblDate(i).Caption(), QString::number(CellDate(*w, i).day()));
            EXPECT_EQ(w->lblDateShadow(i).Caption(), w->lblDate(i).Caption());
            EXPECT_EQ(w->lblDate(i).MousePointer, platform::vbCustom);
        }
        // The activity images run to index 49, one for each date cell.
        EXPECT_TRUE(w->imgActivity.Exists(49));
    }
}

TEST_F(MonthGrid, TheSixthRowIsDecidedAlikeByEveryWayOfMoving)
{
    // August 2026 needs the sixth row; July 2026 (1st on a Wednesday) does not.
    auto w = Open(QDate(2026, 7, 10));
    ASSERT_EQ(SixthRowOf(*w), SixthRow::Empty);
    w->MoveMonth(1);
    EXPECT_EQ(SixthRowOf(*w), SixthRow::Full);
    // August 2025 starts on a Friday, so with Sunday first the 31st, a Sunday, opens the sixth
    // row.
    w->MoveYear(-1); // August 2025 begins on a Friday
    EXPECT_EQ(SixthRowOf(*w), SixthRow::Full);
    w->imgPageCorner(0).Tag = "1";
    w->imgPageCorner_Click(0); // July 2025, 1st on a Tuesday
    EXPECT_EQ(w->DisplayedDate(), QDate(2025, 7, 10));
    EXPECT_EQ(SixthRowOf(*w), SixthRow::Empty);
    // With Thursday first, July 2025, which starts on a Tuesday, begins at Thursday 26 June; 35
    // days on, cell 43 is Thursday 31 July, so the sixth row is filled.
    mduLib::SetValue("Week Start Day", "5", w->Properties()); // Thursday first
    w->FillMonthGrid(w->DisplayedDate(), "M");
    EXPECT_EQ(CellDate(*w, 8), QDate(2025, 6, 26));
    EXPECT_EQ(SixthRowOf(*w), SixthRow::Full);
    // The "W" mode leaves the grid as it was, so cell 8 still holds 26 June.
    w->FillMonthGrid(QDate(2025, 2, 1), "W"); // only the month view fills
    EXPECT_EQ(CellDate(*w, 8), QDate(2025, 6, 26));
}

TEST_F(MonthGrid, MovingByMonthsAndYearsKeepsTheDayWhereItCan)
{
    // A move keeps the day of the displayed date and clamps it to the new month's length: 31
    // January plus a month is 28 February, or 29 in 2024, and 29 February 2024 plus a year is 28
    // February 2025. The clamped day then stays, so 28 February plus a month is 28 March.
    const struct {
        QDate start;
        int months, years;
        QDate expected;
        const char* month;
    } cases[] = {
        {QDate(2026, 1, 31), 1, 0, QDate(2026, 2, 28), "February"},
        {QDate(2026, 2, 28), 1, 0, QDate(2026, 3, 28), "March"},
        {QDate(2024, 1, 31), 1, 0, QDate(2024, 2, 29), "February"},
        {QDate(2026, 3, 31), -1, 0, QDate(2026, 2, 28), "February"},
        {QDate(2026, 12, 15), 1, 0, QDate(2027, 1, 15), "January"},
        {QDate(2026, 1, 15), -13, 0, QDate(2024, 12, 15), "December"},
        {QDate(2024, 2, 29), 0, 1, QDate(2025, 2, 28), "February"},
        {QDate(2024, 2, 29), 0, 4, QDate(2028, 2, 29), "February"},
        {QDate(2026, 3, 15), 0, 0, QDate(2026, 3, 15), "March"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        auto w = Open(c.start);
        if (c.years != 0)
            w->MoveYear(c.years);
        else
            w->MoveMonth(c.months);
        EXPECT_EQ(w->DisplayedDate(), c.expected);
        // The month caption is padded with spaces, so it is trimmed before comparing.
        EXPECT_EQ(conv::Trim(w->lblMonth.Caption()), c.month);
        EXPECT_EQ(w->lblYear.Caption(), QString::number(c.expected.year()));
        EXPECT_NE(CellOf(*w, c.expected), 0);
    }
    // A displayed date that is no date moves nothing.
    auto w = Open(QDate(2026, 3, 15));
    // The displayed date is read from the month caption's Tag; text that is no date makes both
    // moves do nothing.
    w->lblMonth.Tag = "junk";
    w->MoveMonth(1);
    w->MoveYear(1);
    EXPECT_EQ(w->lblYear.Caption(), "2026");
}

TEST_F(MonthGrid, TheWeekdayHeaderStartsOnTheWeekStartDay)
{
    // Only the first field of "2,1,2,3" is taken, so Monday starts the week; the heading colour
    // Red is 255.
    WriteBytes(Country("Almanorvique.ini"), "Week Start Day=2,1,2,3\r\nHeading Colour=Red\r\n");
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
    auto w = std::make_unique<testsupport::TestCalendar>();
    w->ShowMe(0, QDate(2026, 3, 15));
    const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    for (int i = 1; i <= 7; ++i) {
        EXPECT_EQ(w->lblDate(i).Caption(), names[i - 1]);
        // A heading's Tag is its weekday number with Sunday as 1, so with Monday first cell 1 has
        // Tag 2 and cell 7 has Tag 1.
        EXPECT_EQ(w->lblDate(i).Tag, QString::number(i % 7 + 1));
        EXPECT_EQ(w->lblDate(i).ForeColor(), 255);
        EXPECT_EQ(w->lblDate(i).MousePointer, platform::vbDefault);
        EXPECT_EQ(w->lblDateShadow(i).Caption(), names[i - 1]);
    }
    // Without long names the headings are single letters.
    w->SetWeekdayHeadings(false, 1);
    EXPECT_EQ(w->lblDate(1).Caption(), "M");
    EXPECT_EQ(w->lblDate(7).Caption(), "S");
}

TEST_F(MonthGrid, CellFormatsFollowTheirPrecedence)
{
    // January 2026: the first row starts on Sunday 28 December 2025.
    auto w = Open(QDate(2026, 1, 15));
    mduLib::SetValue("Sat Column Colour", "Blue", w->Properties());
    const qint32 blue = mduUILib::ColourFromName(QString("Blue"));
    mduLib::PropertyTable& personal = gPersonalDates;
    mduLib::PropertyTable& year = w->YearDates();
    mduLib::PropertyTable& prev = w->PrevYearDates();
    // 13 Jan: personal format only; 14 Jan: personal then year format; 15 Jan: year format
    // then the special day's; 28 Dec 2025: a Sunday of the year before.
    mduLib::SetValue("13/01", ",,True,,65280,,", personal, "Format");
    mduLib::SetValue("13/01", "Mine", personal, "Caption");
    mduLib::SetValue("14/01", ",,,,65280,,", personal, "Format");
    mduLib::SetValue("14/01", ",,,True,16711680,,", year, "Format");
    mduLib::SetValue("14/01", "Mine", personal, "Caption");
    mduLib::SetValue("14/01", "This year", year, "Caption");
    mduLib::SetValue("15/01", ",,,,16711680,,", year, "Format");
    mduLib::SetValue("15/01", ",,True,,255,,", year, "PFormat");
    mduLib::SetValue("15/01", "Mine", personal, "Caption");
    mduLib::SetValue("15/01", "This year", year, "Caption");
    mduLib::SetValue("15/01", "Holiday", year, "PCaption");
    // Dates are keyed as day/month; this special caption is in the table of the year before the
    // displayed one.
    mduLib::SetValue("28/12", "Old year", prev, "PCaption");

    const struct {
        QDate day;
        qint32 colour;
        bool bold, italic;
        const char* tip;
    } cases[] = {
        {QDate(2026, 1, 12), 0, false, false, ""},
        {QDate(2026, 1, 13), 65280, true, false, "Mine"},
        {QDate(2026, 1, 14), 16711680, false, true, "This year"},
        {QDate(2026, 1, 15), 255, true, false, "Holiday"},
        {QDate(2026, 1, 11), 255, false, false, ""},        // Sunday of the displayed year: red
        {QDate(2026, 1, 10), blue, false, false, ""},       // Saturday: its column colour
        {QDate(2025, 12, 28), 0, false, false, "Old year"}, // Sunday of the year before
        {QDate(2026, 2, 7), blue, false, false, ""},        // Saturday of the next month
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        const int i = CellOf(*w, c.day);
        ASSERT_NE(i, 0);
        platform::Label& cell = w->lblDate(i);
        // The cell is given a stale colour, italic and tooltip first, to show that FormatDateCell
        // resets them rather than keeping them.
        cell.SetForeColor(12345); // whatever the cell had before is reset
        cell.SetFontItalic(true);
        cell.ToolTipText = "stale";
        w->FormatDateCell(cell);
        EXPECT_EQ(cell.ForeColor(), c.colour);
        EXPECT_EQ(cell.Font().Bold, c.bold);
        EXPECT_EQ(cell.Font().Italic, c.italic);
        // Every cell ends up in Arial, whatever its format.
        EXPECT_EQ(cell.Font().Name, "Arial");
        EXPECT_EQ(cell.ToolTipText, c.tip);
    }
}

TEST_F(MonthGrid, WithoutColumnColoursTheWeekendOfTheDisplayedYearIsRed)
{
    // January 2026: Friday 9, Saturday 10, Sunday 11; the week start moves no colour.
    for (const char* weekStart : {"1", "2"}) {
        SCOPED_TRACE(weekStart);
        // The weekend is found by each cell's date, so moving the week start from Sunday to Monday
        // moves no colour.
        auto w = Open(QDate(2026, 1, 15), weekStart);
        ASSERT_EQ(mduLib::GetValue("Sat Column Colour", w->Properties()), "");
        ASSERT_EQ(mduLib::GetValue("Sun Column Colour", w->Properties()), "");
        const struct {
            QDate day;
            bool red;
        } cases[] = {{QDate(2026, 1, 9), false},
                     {QDate(2026, 1, 10), true},
                     {QDate(2026, 1, 11), true},
                     {QDate(2026, 1, 12), false},
                     {QDate(2026, 1, 31), true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
            const int i = CellOf(*w, c.day);
            ASSERT_NE(i, 0);
            platform::Label& cell = w->lblDate(i);
            cell.SetForeColor(12345);
            w->FormatDateCell(cell);
            EXPECT_EQ(cell.ForeColor() == 255, c.red);
        }
    }
}

TEST_F(MonthGrid, ColumnColoursKeysAndLabelColours)
{
    auto w = Open(QDate(2026, 1, 15));
    const qint32 blue = mduUILib::ColourFromName(QString("Blue"));
    // The key is matched case-sensitively, so "sun Column Colour" colours nothing.
    w->ApplyColumnColour("sun Column Colour", "Blue"); // the name must match exactly
    EXPECT_NE(w->lblDate(8).ForeColor(), blue);
    w->ApplyColumnColour("Sun Column Colour", "Blue"); // every Sunday, whatever its year
    for (int i = 8; i <= 49; ++i)
        EXPECT_EQ(w->lblDate(i).ForeColor() == blue, (i - 8) % 7 == 0) << i;

    w->lblMonth.SetCaption("January  ");
    // The month caption is trimmed before " Colour" or " Image" is appended, so the padding does
    // not reach the key.
    EXPECT_EQ(w->GetMonthColourKey(), "January Colour");
    EXPECT_EQ(w->GetMonthImageKey(), "January Image");
    EXPECT_EQ(w->GetYearColourKey(), "2026 Colour");
    EXPECT_EQ(w->GetYearImageKey(), "2026 Image");
    EXPECT_EQ(w->GetColumnColourKey("Mon"), "Mon Column Colour");

    const struct {
        const char *colour, *fallback;
        qint32 expected;
    } cases[] = {{"Red", "Blue", 255}, {"0", "Blue", blue}, {"", "Blue", blue}, {"", "", 777}};
    for (const auto& c : cases) {
        platform::Label& label = w->lblClock;
        label.SetForeColor(777);
        w->SetLabelColour(label, c.colour, c.fallback);
        EXPECT_EQ(label.ForeColor(), c.expected) << c.colour << "/" << c.fallback;
    }
}

TEST_F(MonthGrid, TheCalendarKeepsToTheYearsOneTo9999)
{
    // Every way of moving stops at the first or the last month. The days before 1 January 1
    // and after 31 December 9999 are empty cells in their places, and no date table or file
    // is made for a year outside.
    using W = testsupport::TestCalendar;
    WriteBytes(Country("9999"), "PCaption:01/01=New Year's Day\r\nPCaption:02/01=Second Day\r\n");
    const struct {
        const char* what;
        QDate start;
        std::function<void(W&)> move;
        QDate shown;
    } cases[] = {
        {"started in the last month", QDate(9999, 12, 20), nullptr, QDate(9999, 12, 20)},
        {"started in the first month", QDate(1, 1, 15), nullptr, QDate(1, 1, 15)},
        {"started after the last day", QDate(10000, 1, 5), nullptr, QDate(9999, 12, 5)},
        {"a month on from the last", QDate(9999, 12, 20), [](W& w) { w.MoveMonth(1); }, QDate(9999, 12, 20)},
        {"thirteen months on", QDate(9999, 2, 28), [](W& w) { w.MoveMonth(13); }, QDate(9999, 12, 28)},
        {"a month back from the first", QDate(1, 1, 15), [](W& w) { w.MoveMonth(-1); }, QDate(1, 1, 15)},
        {"a year on into the last December", QDate(9998, 12, 20), [](W& w) { w.MoveYear(1); }, QDate(9999, 12, 20)},
        {"a year on from the last", QDate(9999, 3, 15), [](W& w) { w.MoveYear(1); }, QDate(9999, 3, 15)},
        {"two years back from the second", QDate(2, 3, 15), [](W& w) { w.MoveYear(-2); }, QDate(1, 3, 15)},
        {"the next page of the last month", QDate(9999, 12, 20), TurnPage(1), QDate(9999, 12, 20)},
        {"the previous page of the first month", QDate(1, 1, 15), TurnPage(0), QDate(1, 1, 15)},
        {"a year after the last chosen", QDate(9990, 6, 1), [](W& w) { w.ApplySetting("Year", "10005", "Year"); },
         QDate(9999, 6, 1)},
        {"today after the last day", QDate(9999, 11, 5),
         [this](W& w) {
             clock_.Set(QDateTime(QDate(10000, 1, 5), QTime(10, 0)));
             w.ApplySetting("Go to Today", "Go to Today", "Go to Today");
         },
         QDate(9999, 12, 5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock is reset for every case because the last case moves it past 9999.
        clock_.Set(QDateTime(QDate(2026, 3, 15), QTime(10, 0)));
        auto w = Open(c.start);
        // Firing the timer finishes the window's full load before the move.
        w->Timer1.Fire(); // the full load
        if (c.move)
            c.move(*w);
        // A page to lay the days out on, and a grid that fills it.
        w->imgCalendar(1).Move(100, 100, 6000, 5000);
        for (const char* key : {"Calendar Top", "Calendar Left", "Calendar Width", "Calendar Height"})
            mduLib::SetProp(key, "-1", w->Properties());
        w->LayoutDayGrid();
        // The case table's shown date is the result after the move and after the grid is laid out.
        EXPECT_EQ(w->DisplayedDate(), c.shown);
        EXPECT_EQ(w->lblYear.Caption(), QString::number(c.shown.year()));
        EXPECT_NE(CellOf(*w, c.shown), 0);
        // No date file is made for a year before 1 or after 9999.
        EXPECT_EQ(testsupport::YearsOutsideTheCalendar(Country()), QStringList());
        for (int i = 8; i <= 49; ++i) {
            SCOPED_TRACE(i);
            const platform::Label& cell = w->lblDate(i);
            const QDate d = CellDate(*w, i);
            if (d.isValid()) {
                EXPECT_TRUE(IsRealYear(d.year()));
            } else {
                EXPECT_EQ(cell.Caption(), "");
                EXPECT_EQ(cell.ToolTipText, "");
            }
            // In its place all the same: under its weekday, in its week's row.
            EXPECT_EQ(cell.Left(), w->lblDate((i - 8) % 7 + 1).Left());
            // Each cell lines up with its weekday heading and its row's first cell: for cell 20
            // these are heading 6 and cell 15.
            EXPECT_EQ(cell.Top(), w->lblDate(8 + (i - 8) / 7 * 7).Top());
        }
        // The sixth row sits below the first, even when its cells lie past 9999.
        EXPECT_NE(w->lblDate(8).Top(), w->lblDate(43).Top());
        // A rubber band over the whole page selects the days alone.
        EXPECT_FALSE(w->SelectDatesInRect(0, 0, 1 << 30, 1 << 30).split(u',').contains(QString()));
    }
}

TEST_F(MonthGrid, AMonthStepPastTheEndMovesNothing)
{
    // A running month window reads its month's settings again at every move; a step that
    // cannot move leaves them as they are, as it leaves the page.
    using W = testsupport::TestCalendar;
    const struct {
        const char* what;
        QDate start;
        std::function<void(W&)> move;
    } cases[] = {
        {"the next month", QDate(9999, 12, 20), [](W& w) { w.MoveMonth(1); }},
        {"the next page", QDate(9999, 12, 20), TurnPage(1)},
        {"the previous month", QDate(1, 1, 15), [](W& w) { w.MoveMonth(-1); }},
        {"the previous page", QDate(1, 1, 15), TurnPage(0)},
    };
    auto frame = std::make_unique<W>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = std::make_unique<W>();
        // The window opens as an MDI child, and Timer1 makes it running, so later moves reread its
        // month's settings.
        w->ShowMeMDIChild(frame.get(), 0, c.start);
        w->Timer1.Fire();
        ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        mduLib::SetProp("Clock Colour", "Red", w->Properties());
        c.move(*w);
        EXPECT_EQ(w->DisplayedDate(), c.start);
        EXPECT_EQ(mduLib::GetProp("Clock Colour", w->Properties()), "Red");
    }
}

TEST_F(MonthGrid, PageCornersTurnOnlyWhenShown)
{
    auto w = Open(QDate(2026, 3, 31));
    w->txtMsg.SetVisible(true);
    // Tag "0" marks the corner as hidden, so the click turns nothing.
    w->imgPageCorner(1).Tag = "0";
    w->imgPageCorner_Click(1);
    EXPECT_EQ(w->DisplayedDate(), QDate(2026, 3, 31));
    w->imgPageCorner(1).Tag = "1";
    w->imgPageCorner_Click(1);
    // Turning from 31 March gives 30 April, since April has 30 days; a turn also hides the message
    // box.
    EXPECT_EQ(w->DisplayedDate(), QDate(2026, 4, 30));
    EXPECT_FALSE(w->txtMsg.Visible());
    // A corner index with no corner is ignored.
    w->imgPageCorner_Click(7); // no such corner
    EXPECT_EQ(w->DisplayedDate(), QDate(2026, 4, 30));
}

TEST_F(MonthGrid, AYearChangeSavesTheOldYearTablesBeforeReloading)
{
    WriteBytes(Country("2027"), "PCaption:01/01=New Year's Day\r\n");
    auto w = Open(QDate(2026, 12, 15));
    w->Timer1.Fire(); // the full load
    mduLib::SetValue("10/06", "Last year", w->PrevYearDates(), "Caption");
    mduLib::SetValue("24/12", "Eve", w->YearDates(), "Caption");
    mduLib::SetValue("02/01", "Next year", w->NextYearDates(), "Activity");
    // Moving into 2027 saves the 2025 table to its file. The 2026 table becomes the previous
    // year's and the 2027 table becomes the current one, keeping its unsaved entries and gaining
    // the special days from file 2027.
    w->MoveMonth(1); // into 2027
    EXPECT_EQ(w->lblYear.Caption(), "2027");
    mduLib::PropertyTable file2025(1);
    mduLib::LoadIniFile(Country("2025"), file2025);
    EXPECT_EQ(mduLib::GetValue("10/06", file2025, "Caption"), "Last year");
    EXPECT_EQ(mduLib::GetValue("24/12", w->PrevYearDates(), "Caption"), "Eve");
    EXPECT_EQ(mduLib::GetValue("02/01", w->YearDates(), "Activity"), "Next year");
    EXPECT_EQ(mduLib::GetValue("01/01", w->YearDates(), "PCaption"), "New Year's Day");

    // The same by years, and a return through the month.
    mduLib::SetValue("03/03", "Later", w->NextYearDates(), "Caption");
    // The year back to January 2026 drops the 2028 table, so it is saved; twelve months on to
    // January 2027 reloads it as the next year's, with "Later".
    w->MoveYear(-1);
    w->MoveMonth(12);
    EXPECT_EQ(mduLib::GetValue("03/03", w->NextYearDates(), "Caption"), "Later");
}

TEST_F(MonthGrid, ARunningMonthWindowTakesTheSettingsOfItsNewMonth)
{
    // A month's own settings file is named by its month number; March uses 3.ini.
    WriteBytes(Country("4.ini"), "Marker=April\r\n");
    auto frame = std::make_unique<testsupport::TestCalendar>();
    auto w = std::make_unique<testsupport::TestCalendar>();
    w->ShowMeMDIChild(frame.get(), 0, QDate(2026, 3, 1));
    // Before Timer1 has fired the window is still starting, and a move keeps its current settings
    // file.
    w->MoveMonth(1); // still starting: its settings stay
    EXPECT_EQ(w->IniFilePath(), Country("3.ini"));
    w->MoveMonth(-1);
    w->Timer1.Fire();
    ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    w->MoveMonth(1);
    EXPECT_EQ(w->IniFilePath(), Country("4.ini"));
    // Once running, a move sets both the window's settings file and gIniFile to the new month's.
    EXPECT_EQ(gIniFile, Country("4.ini"));
    EXPECT_EQ(mduLib::GetProp("Marker", w->Properties()), "April");
    // With no 5.ini the path still moves to 5.ini, but the properties loaded from 4.ini stay.
    w->MoveMonth(1); // no 5.ini: the table stays
    EXPECT_EQ(w->IniFilePath(), Country("5.ini"));
    EXPECT_EQ(mduLib::GetProp("Marker", w->Properties()), "April");
}
