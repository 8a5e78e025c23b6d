/*
 * Tests for the central frame, which holds twelve month windows of the calendar; each test drives
 * a TestFrame built by the fixture's Start and checks what it shows, writes and asks. As the first
 * two tests show, Start(false) returns the frame before its first timer tick and Start() returns
 * it after that tick, once the month windows exist. The fixture's clock, scripted message boxes
 * and scripted menus are shared by every step of a test: answers are queued before the action that
 * asks, and each box or popup shown is recorded for later checks. Several tests reset frame_
 * inside a loop so that each case starts a fresh frame on the same folders.
 */
#include "calendar/calendar_window.h"
#include "central/frame_menus_state.h"
#include "central/frame_toolbar_state.h"
#include "central/frame_window_menu_state.h"
#include "core/app_identity.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/desktop_settings.h"
#include "core/help_about.h"
#include "core/settings_store.h"
#include "core/window_placement.h"
#include "editors/dialogs/property_editor.h"
#include "support/central_fixture.h"
#include "support/full_disk.h"
#include "support/test_folders.h"
#include "system/clock.h"
#include "system/message_box.h"
#include "system/program_end.h"
#include "system/registry_store.h"
#include "tests/support/test_calendar.h"
#include "tests/support/test_frame.h"

#include "ui/common_dialog.h"
#include "ui/menu_items.h"
#include "ui/twips.h"

#include <QDir>
#include <QFileInfo>

#include <QApplication>
#include <QMdiSubWindow>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

using namespace mduAlmanorvqueLib;
using testsupport::ReadBytes;
using testsupport::TestCalendar;
using testsupport::TestFrame;
using testsupport::WriteBytes;

namespace {
// Delivers only the posted deferred deletes, so a window whose close was deferred is really gone
// before a test checks that MonthCalendar returns nullptr or that Children() shrank.
void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The visible captions of a menu, separators as "-".
QStringList Shown(const QMenu& menu)
{
    QStringList out;
    // Hidden actions are skipped, so the list matches what a user sees; tests compare whole lists,
    // order included.
    for (const QAction* a : menu.actions())
        if (a->isVisible())
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}
} // namespace

// Adds the frame's folders, a month-window loader and the three scripted services shared by every
// test; Path comes from the fixture.
class CentralFrame : public testsupport::CentralFixture<TestFrame> {
protected:
    // The per-user folder where the frame keeps its settings copy, the opened-forms list and the
    // personal dates; with no argument it names the folder itself.
    QString User(const QString& f = {}) const { return Path("tester/" + f); }
    // Where the month windows' own files live: numbered ini files such as 3.ini and the per-year
    // date files such as 2026.
    QString Country(const QString& f = {}) const { return Path("tester/United Kingdom/" + f); }
    // Every month window through its own first tick (its full load).
    void LoadMonths()
    {
        // Fires each month window's own Timer1 once, which is its full load; a closed month has no
        // window and is skipped, and every window is taken to be a TestCalendar.
        for (int i = 1; i <= 12; ++i)
            if (frmAlmanorvique* cal = frame_->MonthCalendar(i))
                static_cast<TestCalendar*>(cal)->Timer1.Fire();
    }
    std::vector<int> VisibleMonths() const
    {
        // Month numbers rising from 1 to 12, without closed or hidden windows, so tests can
        // compare exact vectors such as {2, 3, 4, 5}.
        std::vector<int> out;
        for (int i = 1; i <= 12; ++i)
            if (frame_->MonthCalendar(i) && frame_->MonthCalendar(i)->Visible())
                out.push_back(i);
        return out;
    }

    // A fixed 15 April 2026, 10:00: the months each layout shows around today, such as February to
    // May for four, follow from this date.
    platform::FixedClock clock_{QDateTime(QDate(2026, 4, 15), QTime(10, 0))};
    // Records each box shown; answers are handed out in the order QueueAnswer queued them.
    platform::ScriptedMessageBox boxes_;
    platform::ScriptedMenus menus_; // every popup is recorded and cancelled
};

TEST_F(CentralFrame, LoadShowsTheBannerAndStartsTheTimerLast)
{
    // Before the first tick: the banner is up, the toolbar hidden and no month window made, while
    // the timer is armed at one millisecond so the first tick follows the load at once.
    TestFrame& f = Start(false);
    EXPECT_EQ(f.FormState(), frmMain::kStartupPending);
    EXPECT_TRUE(f.IsShown());
    EXPECT_TRUE(f.picMain->isVisible());
    EXPECT_FALSE(f.Toolbar().Visible());
    EXPECT_TRUE(f.timerCtrl.Enabled());
    EXPECT_EQ(f.timerCtrl.Interval(), 1);
    EXPECT_EQ(f.MonthCalendar(1), nullptr);
    // The frame reads the user's copy of its settings, not the shipped template.
    EXPECT_EQ(gCentralIniFile, User("AlmanorviqueCentral.ini"));
}

TEST_F(CentralFrame, TheFirstTickCreatesTwelveMonthWindowsOnce)
{
    TestFrame& f = Start();
    EXPECT_EQ(f.FormState(), frmMain::kRunning);
    // The tag holds the month count of the current layout: "12" after the first tick, "2" after
    // the first button, as a later test shows.
    EXPECT_EQ(f.Tag, "12");
    EXPECT_TRUE(f.Toolbar().Visible());
    std::vector<frmAlmanorvique*> first;
    for (int i = 1; i <= 12; ++i) {
        frmAlmanorvique* cal = f.MonthCalendar(i);
        ASSERT_NE(cal, nullptr) << i;
        first.push_back(cal);
        EXPECT_TRUE(cal->MDIChild());
        EXPECT_EQ(cal->ParentForm(), &f);
        EXPECT_EQ(cal->DisplayedDate().month(), i);
        EXPECT_EQ(cal->DisplayedDate().year(), 2026);
        EXPECT_EQ(cal->IniFilePath(), Country(QString::number(i) + ".ini"));
        EXPECT_TRUE(cal->Visible());
        EXPECT_FLOAT_EQ(cal->ChildWidth(), 0); // the frame places no window here
    }
    EXPECT_EQ(f.Children().size(), 12u);
    EXPECT_TRUE(f.picMain->isVisible());
    // Two more ticks must reuse the same twelve windows: the pointers are compared with those of
    // the first tick.
    f.timerCtrl.Fire();
    f.timerCtrl.Fire();
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(f.MonthCalendar(i), first[static_cast<size_t>(i - 1)]);
    EXPECT_EQ(f.Children().size(), 12u);
    // After the first tick the timer slows to ten seconds.
    EXPECT_EQ(f.timerCtrl.Interval(), 10000);
    // The colour menus are filled during the first tick; these counts and captions are what they
    // hold then.
    EXPECT_EQ(f.MenusArea().BGColour.Count(), 9);
    EXPECT_EQ(f.MenusArea().CalendarColours(10).Caption(), "Custom");
    EXPECT_EQ(f.MenusArea().CalendarColours(9).Tag, "Transparent");
}

TEST_F(CentralFrame, TheFirstTickLeavesEachMonthWindowWhereItsOwnSettingsPutIt)
{
    // A small frame with the toolbar at its left: windows placed by the layout would reach
    // past the window area, whose scroll bar would then run across the banner.
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window Width=9000\r\nWindow Height=6000\r\n"
                                                    "Tool Bar=Left\r\nToolbar Size=Large Size with Caption\r\n");
    QDir().mkpath(Country());
    // Only March has a place of its own; every other month keeps what it had.
    WriteBytes(Country("3.ini"), "Window Width=6000\r\nWindow Height=4000\r\nWindow Top=500\r\nWindow Left=700\r\n");
    TestFrame& f = Start();
    f.show(); // the window area lays out its scroll bars
    QCoreApplication::processEvents();
    frmAlmanorvique* march = f.MonthCalendar(3);
    EXPECT_FLOAT_EQ(march->Left(), 700);
    EXPECT_FLOAT_EQ(march->Top(), 500);
    EXPECT_FLOAT_EQ(march->Width(), 6000);
    EXPECT_FLOAT_EQ(march->Height(), 4000);
    EXPECT_LT(f.MonthCalendar(4)->Width(), 1500); // automatic: a child keeps what it had
    // No horizontal scroll bar: March at 700 + 6000 twips fits the window area beside a left
    // toolbar.
    EXPECT_FALSE(f.ClientArea().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(f.picMain->isVisible());
}

TEST_F(CentralFrame, EveryDayOfASixRowMonthLiesInsideItsWindowAtTheTwelveLayoutsCellSize)
{
    // Two frame sizes, so the day cells are checked at the shipped size and at a larger one.
    for (const char* frameSize : {"Window Width=16800\r\nWindow Height=11400\r\n",    // as shipped
                                  "Window Width=23850\r\nWindow Height=14400\r\n"}) { // 1590 x 960 pixels
        SCOPED_TRACE(frameSize);
        // Written over the shipped template; a first start copies it, so this frame starts with
        // these values.
        WriteBytes(Path("ini/AlmanorviqueCentral.ini"), QByteArray(frameSize) + "Tool Bar=Top\r\n");
        TestFrame& f = Start();
        // Button 4 lays out all twelve months, which sets the cell size each window is checked at.
        f.DoToolbarButton(4);
        LoadMonths();
        for (int month : {5, 8}) { // May and August 2026 have six week rows
            SCOPED_TRACE(month);
            auto* cal = static_cast<TestCalendar*>(f.MonthCalendar(month));
            int days = 0;
            // Labels from index 8 up are the cells checked; a hidden cell or one without a caption
            // is not counted.
            for (int i = 8; i <= cal->lblDate.UBound(); ++i) {
                platform::Label& cell = cal->lblDate(i);
                if (!cell.Visible() || cell.Caption().isEmpty())
                    continue;
                ++days;
                EXPECT_LE(cell.Top() + cell.Height(), cal->ScaleHeight()) << cell.Caption().toStdString();
                EXPECT_LE(cell.Left() + cell.Width(), cal->ScaleWidth()) << cell.Caption().toStdString();
                // The control at the cell's centre must be the cell itself, so nothing is drawn
                // over the day.
                EXPECT_EQ(cal->ControlAt(cell.Left() + cell.Width() / 2, cell.Top() + cell.Height() / 2), &cell);
            }
            // Six week rows of seven days make 42 cells, each with a caption and each inside the
            // window.
            EXPECT_EQ(days, 42);
        }
        // The frame goes before the next size, and its deferred deletes run so no window of this
        // pass is left over.
        frame_.reset();
        RunDeferredDeletes();
    }
}

TEST_F(CentralFrame, AMonthWindowMaximisedRestoredOrSizedByHandLaysItsPageOutAgain)
{
    TestFrame& f = Start();
    f.show();
    f.DoToolbarButton(4);
    LoadMonths();
    auto* may = static_cast<TestCalendar*>(f.MonthCalendar(5));
    QMdiSubWindow* sub = may->MDISubWindow();
    // What the page was laid out for: the window's size as its sub-window has it.
    const auto laidOutAt = [&](const char* how) {
        SCOPED_TRACE(how);
        QCoreApplication::processEvents();
        EXPECT_EQ(platform::TwipsToPixelsX(may->Width()), sub->width());
        EXPECT_EQ(platform::TwipsToPixelsY(may->Height()), sub->height());
        may->Timer1.Fire(); // the re-layout after the resize
        may->Timer1.Fire();
        EXPECT_FLOAT_EQ(may->imgCalendar(2).Width(), may->ScaleWidth());
        EXPECT_FLOAT_EQ(may->imgCalendar(2).Height(), may->ScaleHeight());
    };
    // The size before maximising, which restoring must give back exactly.
    const QSize cell = sub->size();
    sub->showMaximized(); // its title bar's maximise button
    ASSERT_EQ(may->WindowState(), platform::vbMaximized);
    ASSERT_GT(sub->width(), cell.width());
    laidOutAt("maximised");
    sub->showNormal();
    ASSERT_EQ(sub->size(), cell);
    laidOutAt("restored");
    // A size the frame never chose, as dragging the sub-window's edge would give.
    sub->resize(cell + QSize(120, 80)); // by its edge
    laidOutAt("sized by hand");

    f.WindowItem_Click(4); // Maximise All, then one window restored by its title bar
    QCoreApplication::processEvents();
    // Two ticks let May lay out for Maximise All before its title bar restores it.
    may->Timer1.Fire();
    may->Timer1.Fire();
    sub->showNormal();
    ASSERT_EQ(may->WindowState(), platform::vbNormal);
    laidOutAt("restored after Maximise All");
}

TEST_F(CentralFrame, StartedOnThe31stShortMonthsGetTheirLastDay)
{
    // The 31st: months of 28 or 30 days cannot show that day.
    clock_.Set(QDateTime(QDate(2026, 3, 31), QTime(9, 0)));
    TestFrame& f = Start();
    // February 2026 has 28 days, so its window shows the 28th; April gets the 30th, December keeps
    // the 31st.
    EXPECT_EQ(f.MonthCalendar(2)->DisplayedDate(), QDate(2026, 2, 28));
    EXPECT_EQ(f.MonthCalendar(4)->DisplayedDate(), QDate(2026, 4, 30));
    EXPECT_EQ(f.MonthCalendar(12)->DisplayedDate(), QDate(2026, 12, 31));
}

TEST_F(CentralFrame, LayoutButtonsShowTheMonthsAroundTodayAndHideTheBanner)
{
    TestFrame& f = Start();
    f.DoToolbarButton(2); // "4": February to May in April
    EXPECT_EQ(VisibleMonths(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_FALSE(f.picMain->isVisible());
    frmAlmanorvique* feb = f.MonthCalendar(2);
    // 130 twips is the margin the layout leaves at the top and left of the window area.
    EXPECT_FLOAT_EQ(feb->Left(), 130);
    EXPECT_FLOAT_EQ(feb->Top(), 130);
    // Two columns: each window is about the frame's width divided by 2.1.
    EXPECT_NEAR(feb->Width(), f.Width() / 2.1, 1);
    EXPECT_FLOAT_EQ(feb->ChildLeft(), feb->Left());
    EXPECT_FLOAT_EQ(feb->ChildWidth(), feb->Width());
    EXPECT_FLOAT_EQ(f.MonthCalendar(3)->Left(), 130); // February stands alone in its row
    EXPECT_GT(f.MonthCalendar(3)->Top(), feb->Top());

    f.DoToolbarButton(4);
    EXPECT_EQ(VisibleMonths().size(), 12u);
    f.DoToolbarButton(1);
    // Button 1 shows two months: March and April in April.
    EXPECT_EQ(VisibleMonths(), (std::vector<int>{3, 4}));

    // A maximised frame ignores the buttons.
    f.SetWindowState(platform::vbMaximized);
    // Button 3 would show six months; the list stays the two of before.
    f.DoToolbarButton(3);
    EXPECT_EQ(VisibleMonths(), (std::vector<int>{3, 4}));
}

TEST_F(CentralFrame, AClosedMonthWindowStaysClosed)
{
    TestFrame& f = Start();
    // Unload returns true when the window accepts the close.
    ASSERT_TRUE(f.MonthCalendar(3)->Unload());
    RunDeferredDeletes();
    EXPECT_EQ(f.MonthCalendar(3), nullptr);
    // Layout, a month back and a month forward: none of them may make March again.
    f.DoToolbarButton(4);
    f.DoToolbarButton(5);
    f.DoToolbarButton(6);
    EXPECT_EQ(VisibleMonths().size(), 11u);
    EXPECT_EQ(f.Children().size(), 11u);
    // One step back and one forward leave January on January.
    EXPECT_EQ(f.MonthCalendar(1)->DisplayedDate().month(), 1);
}

TEST_F(CentralFrame, ClosingTheFrameSavesTheMonthsFirstThenItsOwnFiles)
{
    TestFrame& f = Start();
    LoadMonths();
    // A key of the frame's own, so the saved list can be recognised.
    f.OpenedList()[1].Key = "March";
    // A size other than the template's, stored by "Save Current Settings", stays stored.
    f.ToolBarSize_Click(4); // "Large Size with Caption"
    // Item 8 of menu 9, the main popup, counting from zero, is "Save Current Settings".
    f.DoMenuItem(9, 8);
    // Sized by the user: its place is written at the close.
    f.Move(f.Left(), f.Top(), 9000, 6000);
    f.Unload(platform::vbFormControlMenu);
    RunDeferredDeletes();
    // The fixture counts program ends; the close must end the program exactly once.
    EXPECT_EQ(ended_, 1);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(f.MonthCalendar(i), nullptr);
    // The month windows keep the year before, this year and the next, so three year files are
    // written.
    for (const char* year : {"2025", "2026", "2027"})
        EXPECT_TRUE(QFileInfo::exists(Country(year))) << year;
    EXPECT_TRUE(QFileInfo::exists(User("PersonalDates")));
    // The opened-forms list is written as key= lines ending in CR LF.
    EXPECT_EQ(ReadBytes(User("OpenedForms.txt")), "March=\r\n");
    const QByteArray ini = ReadBytes(User("AlmanorviqueCentral.ini"));
    EXPECT_TRUE(ini.contains("Window Width=9000\r\n"));
    EXPECT_TRUE(ini.contains("Window Height=6000\r\n"));
    EXPECT_TRUE(ini.contains("Toolbar Size=Large Size with Caption"));
    // The toolbar's layout is written to the registry under a key named after the data folder.
    const auto layout =
        platform::registry::ReadValue("AlmanorviqueCentral\\" + gDataFolder, "AlmanorviqueCentralToolbar");
    ASSERT_TRUE(layout.has_value());
    EXPECT_TRUE(layout->text.startsWith("\"1,1\"|1"));
}

TEST_F(CentralFrame, ADateFileAllMonthWindowsShareThatCannotBeWrittenAtTheExitIsAskedAboutOnce)
{
    TestFrame& f = Start();
    LoadMonths();
    // A new date item in May's window marks the dates file that all month windows share as
    // changed.
    static_cast<TestCalendar*>(f.MonthCalendar(5))
        ->SetDateItem(conv::DateText(QDate(2026, 5, 3)), "Set before closing", "Caption");
    const QByteArray before = ReadBytes(gPersonalDatesFile);
    // Writes are capped a few bytes beyond the current dates file, so writing it with the new item
    // is refused.
    const int status = testsupport::RunOnAFullDisk(static_cast<rlim_t>(before.size()) + 4, [&] {
        // No to the question, so it is not asked again.
        boxes_.QueueAnswer(platform::vbNo);
        f.Unload(platform::vbFormControlMenu);
        int asked = 0, named = 0;
        for (const auto& box : boxes_.Shown()) {
            asked += box.title == "Save Dates";
            named += box.prompt.contains(gPersonalDatesFile) && box.prompt.contains("month window");
        }
        // Both counts in one number: one "Save Dates" box and one naming the file and the month
        // windows give 1 * 10 + 1 = 11.
        return asked * 10 + named;
    });
    EXPECT_EQ(status, 11); // one question, naming the file
    // Refused and declined: the file is as it was.
    EXPECT_EQ(ReadBytes(gPersonalDatesFile), before);
}

// The frame's own files refused at the exit (here by a full disk) are said, each in a
// question of its own naming it, with the offer to try again; No ends all the same. A
// screen-saver run only writes them down.
TEST_F(CentralFrame, TheFramesOwnFilesRefusedAtTheExitAreAskedAboutOncePerFile)
{
    const QString opened = User("OpenedForms.txt");
    const QString ini = User("AlmanorviqueCentral.ini");
    // A normal run is checked first, then one started as the screen saver.
    for (const bool screenSaver : {false, true}) {
        SCOPED_TRACE(screenSaver ? "screen-saver run" : "normal run");
        // The "/s" command line starts the frame as a screen saver.
        appinfo::SetCommandLine(screenSaver ? "/s" : "");
        TestFrame& f = Start();
        f.OpenedList()[1].Key = "March";
        f.Move(900, 600, 9000, 7000);
        const QByteArray before = ReadBytes(ini);
        // A four-byte cap, so no file the frame writes can be made.
        const int status = testsupport::RunOnAFullDisk(4, [&] {
            // The answers in the order of the questions: Yes to the list retries and is refused
            // again, No to its second question, then No to the settings.
            boxes_.QueueAnswer(platform::vbYes); // the list: try again, refused again
            boxes_.QueueAnswer(platform::vbNo);
            boxes_.QueueAnswer(platform::vbNo); // the settings
            // Not through a file: the disk is full.
            static QStringList said;
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { said << m; });
            f.Unload(platform::vbFormControlMenu);
            qInstallMessageHandler(nullptr);
            QStringList asked;
            for (const auto& box : boxes_.Shown()) {
                if (!box.prompt.contains("Try again?"))
                    continue;
                const bool names = box.prompt.contains(opened) || box.prompt.contains(ini);
                // Each retry question reduced to the file it names; one naming neither is kept
                // whole, so it shows in the report.
                asked << (names ? QFileInfo(box.prompt.contains(opened) ? opened : ini).fileName() : box.prompt);
            }
            const QStringList expected =
                screenSaver ? QStringList()
                            : QStringList{"OpenedForms.txt", "OpenedForms.txt", "AlmanorviqueCentral.ini"};
            // The status carries only bits, so the questions asked are printed to stderr to show
            // what went wrong.
            if (asked != expected)
                std::fprintf(stderr, "asked: %s\n", qPrintable(asked.join(" | ")));
            const bool written = !said.filter(opened).isEmpty();
            // Bit 1 for the wrong questions, bit 2 for an end other than one, bit 4 when the list
            // was logged in a normal run or not in a screen-saver run; 0 means all held.
            return (asked == expected ? 0 : 1) | (ended_ == 1 ? 0 : 2) | (written == screenSaver ? 0 : 4);
        });
        EXPECT_EQ(status, 0);
        // The settings file is untouched after the refused write.
        EXPECT_EQ(ReadBytes(ini), before);
        frame_.reset();
    }
}

// The list of opened windows is read as every file is: what is no text file (a pipe, a link
// to a device, a folder, a file over the bound, lines holding a NUL) is neither waited on
// nor read, and the exit does not write over it: it says why, with the offer to try again.
TEST_F(CentralFrame, AnOpenedFormsListThatIsNoTextFileIsNotWrittenOver)
{
    const QString opened = User("OpenedForms.txt");
    // Each case makes something at the list's path that is no text file and names why it is
    // refused.
    for (const auto& c : testsupport::NoTextFiles("March=\r\n")) {
        SCOPED_TRACE(c.what);
        // The folder or file left by the last case goes first, so each case starts from nothing.
        QDir(opened).removeRecursively();
        QFile::remove(opened);
        ASSERT_TRUE(QDir().mkpath(User()));
        c.make(opened);
        const QStringList before = testsupport::WhatLiesAt(opened);
        platform::ResetProgramEnded(); // the last case's exit
        TestFrame& f = Start(false);
        // Nothing of it was read: every entry of the list is empty.
        for (int i = 1; i <= f.OpenedList().UBound(); ++i)
            EXPECT_EQ(f.OpenedList()[i].Key, "");
        boxes_.Clear();
        // No to the retry question, so the exit goes on.
        boxes_.QueueAnswer(platform::vbNo);
        f.Unload(platform::vbFormControlMenu);
        int said = 0;
        for (const auto& box : boxes_.Shown())
            said += box.prompt.contains(opened) && box.prompt.contains(c.why) && box.prompt.contains("Try again?");
        EXPECT_EQ(said, 1);
        // Whatever lay at the path is left as it was.
        EXPECT_EQ(testsupport::WhatLiesAt(opened), before);
        frame_.reset();
    }
}

TEST_F(CentralFrame, TransparentMonthWindowsAreMarkedAndTakeTheFramesNewColour)
{
    TestFrame& f = Start();
    LoadMonths();
    auto* may = static_cast<TestCalendar*>(f.MonthCalendar(5));
    auto* june = static_cast<TestCalendar*>(f.MonthCalendar(6));
    const struct {
        const char* colour;
        int mark;
    } colours[] = {{"Transparent", frmAlmanorvique::kTransparentDrawStyle}, {"Red", 0}, {"Transparent", 1}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.colour);
        may->ApplySetting("Window Background Colours", c.colour, QString());
        EXPECT_EQ(may->DrawStyle, c.mark);
    }
    // June's setting never changed, so it stays unmarked and keeps its colour.
    EXPECT_EQ(june->DrawStyle, 0);
    const qint32 juneColour = june->BackColor();

    QString blue = "Blue";
    f.SetWindowBackground(blue);
    // 0xFF0000 is the value the frame's Blue gives; a transparent month window takes it.
    EXPECT_EQ(may->BackColor(), 0xFF0000); // the frame's colour shows through
    EXPECT_EQ(june->BackColor(), juneColour);
}

TEST_F(CentralFrame, AChosenBackgroundColourShowsAtOnceWithoutAResize)
{
    TestFrame& f = Start();
    f.DoToolbarButton(4); // the banner goes: the window area's background shows
    // A named colour, a lower-case name, Transparent and a plain number, each shown without a
    // resize.
    for (const char* name : {"Red", "cyan", "Transparent", "65280"}) {
        SCOPED_TRACE(name);
        QString colour = name;
        f.SetWindowBackground(colour);
        EXPECT_EQ(f.ClientArea().background().color(), platform::ColorFromValue(f.BackColor()));
    }
    // The last name, 65280, is 0x00FF00 as a number, green whichever way its bytes are read.
    EXPECT_EQ(f.ClientArea().background().color(), QColor(0, 255, 0));
}

TEST_F(CentralFrame, HelpFromTheFrameOpensTheFramesOwnHelp)
{
    QStringList opened;
    // The viewer is replaced so each opened help file is recorded by name only.
    mduUILib::SetHelpViewer([&](const QString& path, int, QObject*) { opened << QFileInfo(path).fileName(); });
    TestFrame& f = Start();
    // The help button and the main popup's Help both open the frame's help, so two names are
    // recorded.
    f.DoToolbarButton(8);
    f.DoMenuItem(9, 5); // the main popup's "Help"
    mduUILib::SetHelpViewer(nullptr);
    // The viewer opens Help/almanorviquecentral, not the single calendar's pages.
    EXPECT_EQ(opened, (QStringList{"AlmanorviqueCentral.chm", "AlmanorviqueCentral.chm"}));
}

TEST_F(CentralFrame, TheMainPopupsExitSavesTheMonthsToo)
{
    TestFrame& f = Start();
    LoadMonths();
    // Removed so that its return proves the exit wrote the months' dates.
    QFile::remove(Country("2026"));
    // The scripted menu picks Exit when the main popup opens.
    menus_.Pick("Exit");
    f.ShowMainMenu();
    EXPECT_EQ(ended_, 1);
    EXPECT_TRUE(QFileInfo::exists(Country("2026")));
    EXPECT_FALSE(f.IsLoaded());
}

TEST_F(CentralFrame, ChangesNotSavedByTheMenuAreDroppedAtTheExit)
{
    TestFrame& f = Start();
    // Changed in memory only, with no "Save Current Settings".
    mduLib::SetProp("Heading Variation", "Random", f.CentralSettings());
    f.ExitProgram();
    const QByteArray ini = ReadBytes(User("AlmanorviqueCentral.ini"));
    // The template's value is still in the user's file after the exit.
    EXPECT_TRUE(ini.contains("Heading Variation=Rotation,"));
}

TEST_F(CentralFrame, TheSettingsFileIsCopiedOnceAndMergedWithANewerTemplate)
{
    Start(false);
    // The first start copies the template byte for byte.
    EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini")), ReadBytes(Path("ini/AlmanorviqueCentral.ini")));
    frame_.reset();

    // A user file newer than the template stays as it is.
    WriteBytes(User("AlmanorviqueCentral.ini"), "Tool Bar=Left\r\nMine=1\r\n");
    // The user's file is made newer than the template, so no merge happens.
    testsupport::SetFileAge(User("AlmanorviqueCentral.ini"), 0);
    testsupport::SetFileAge(Path("ini/AlmanorviqueCentral.ini"), -100);
    Start(false);
    // A key only the user's file holds is still read.
    EXPECT_EQ(mduLib::GetProp("Mine", frame_->CentralSettings()), "1");
    EXPECT_EQ(frame_->Toolbar().Align(), platform::vbAlignLeft);
    frame_.reset();

    // A newer template is merged in: the user's values on the template's lines.
    WriteBytes(User("AlmanorviqueCentral.ini"), "Tool Bar=Bottom\r\nMine=1\r\n");
    // Now the template is newer, so the user's file is merged with it.
    testsupport::SetFileAge(User("AlmanorviqueCentral.ini"), -200);
    testsupport::SetFileAge(Path("ini/AlmanorviqueCentral.ini"), -100);
    TestFrame& f = Start(false);
    // GetProp gives "0" for a key the table lacks: Mine, which the template lacks, was dropped by
    // the merge.
    EXPECT_EQ(mduLib::GetProp("Mine", f.CentralSettings()), "0");
    EXPECT_EQ(mduLib::GetProp("Tool Bar", f.CentralSettings()), "Bottom");
    // A key only the template holds is filled in with the template's value.
    EXPECT_EQ(mduLib::GetProp("Window Height", f.CentralSettings()), "11400");
    // The shared table gets the merged value too.
    EXPECT_EQ(mduLib::GetProp("Tool Bar", gPropertyTable), "Bottom");
}

// The frame's file and the month windows' files that give none of their template's keys
// are treated as a calendar window's own: kept aside whole when read whole, left as they
// are when they are no text, the template's look shown and each said once.
TEST_F(CentralFrame, SettingsFilesHoldingNoneOfTheSettingsShowTheTemplatesLook)
{
    // 64 KiB of random bytes from a fixed seed, so every run writes the same file.
    QByteArray random(64 * 1024, '\0');
    QRandomGenerator draw(11);
    for (char& c : random)
        c = static_cast<char>(draw.bounded(256));
    random[0] = 'x';
    // Bytes the reader leaves as they are and reports as UTF-16, as the later checks show.
    const QByteArray notUtf16 = QByteArray("\xff\xfeW\0i\0", 6) + '\x01';
    WriteBytes(User("AlmanorviqueCentral.ini"), random);
    WriteBytes(Country("4.ini"), random);
    WriteBytes(Country("5.ini"), notUtf16);
    TestFrame& f = Start();
    QCoreApplication::processEvents(); // the frame says it from the event loop
    EXPECT_EQ(mduLib::GetProp("Window Height", f.CentralSettings()), "11400");
    // Only the frame's own file is reported before the month windows load.
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    // The unreadable file is kept aside under .damaged, named in the message.
    EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(User("AlmanorviqueCentral.ini.damaged")));
    EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini.damaged")), random);
    // In its place the user now has a copy of the template.
    EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini")), ReadBytes(Path("ini/AlmanorviqueCentral.ini")));
    LoadMonths();
    // April's and May's files are reported as their windows load, one box each.
    ASSERT_EQ(boxes_.Shown().size(), 3u);
    EXPECT_TRUE(boxes_.Shown()[1].prompt.contains(Country("4.ini.damaged")));
    EXPECT_TRUE(boxes_.Shown()[2].prompt.contains(Country("5.ini")));
    EXPECT_TRUE(boxes_.Shown()[2].prompt.contains("UTF-16"));
    for (int month : {4, 5}) {
        mduLib::PropertyTable templ(1);
        ASSERT_TRUE(mduLib::LoadIniFile(Path("ini/" + QString::number(month) + ".ini"), templ));
        const mduLib::PropertyTable& own = f.MonthCalendar(month)->Properties();
        EXPECT_EQ(mduLib::GetProp("Orientation", own), mduLib::GetProp("Orientation", templ)) << month;
        EXPECT_EQ(mduLib::GetProp("Window Width", own), mduLib::GetProp("Window Width", templ)) << month;
    }
    f.Unload(platform::vbFormControlMenu);
    RunDeferredDeletes();
    // The exit asks nothing more and writes over neither file kept aside nor the one left as it
    // is.
    EXPECT_EQ(boxes_.Shown().size(), 3u);
    EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini.damaged")), random);
    EXPECT_EQ(ReadBytes(Country("4.ini.damaged")), random);
    EXPECT_EQ(ReadBytes(Country("5.ini")), notUtf16);
    // The frame's file is rewritten from the template, with none of the random bytes.
    EXPECT_FALSE(ReadBytes(User("AlmanorviqueCentral.ini")).contains(random.left(40)));
}

// A first start on a full disk: neither the frame's file nor a month window's can be made.
// Each shows its template's look, and the folder and the reason are said once, not by
// every window.
TEST_F(CentralFrame, AFirstStartOnAFullDiskShowsTheTemplatesLookAndSaysSoOnce)
{
    // The cap holds as long as this object lives, so no file can be made during the start.
    const testsupport::FullDisk full(4);
    TestFrame& f = Start();
    QCoreApplication::processEvents(); // the frame says it from the event loop
    LoadMonths();
    EXPECT_EQ(mduLib::GetProp("Window Height", f.CentralSettings()), "11400");
    for (int i = 1; i <= 12; ++i)
        EXPECT_NE(mduLib::GetProp("Orientation", f.MonthCalendar(i)->Properties()), "0") << i;
    const auto& shown = boxes_.Shown();
    // One box for the whole start, not one per window.
    ASSERT_EQ(shown.size(), 1u);
    // The message names the folder followed by a line end.
    EXPECT_TRUE(shown[0].prompt.contains(QFileInfo(User()).absolutePath() + "\r\n")) << shown[0].prompt.toStdString();
    EXPECT_TRUE(shown[0].prompt.contains("File too large")) << shown[0].prompt.toStdString();
}

TEST_F(CentralFrame, ASettingsFileLeftAsItIsIsSaidOnceAndNotAskedAboutAtTheExit)
{
    // Bytes the reader leaves as they are and reports as UTF-16.
    const QByteArray notUtf16 = QByteArray("\xff\xfeW\0i\0", 6) + '\x01';
    WriteBytes(User("AlmanorviqueCentral.ini"), notUtf16);
    TestFrame& f = Start();
    QCoreApplication::processEvents(); // the frame says it from the event loop
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_TRUE(boxes_.Shown()[0].prompt.contains("UTF-16"));
    f.Move(f.Left() + 300, f.Top(), f.Width(), f.Height()); // a place the exit has to write
    // Stderr is captured, since the exit writes the refusal there rather than in a box.
    testing::internal::CaptureStderr();
    f.Unload(platform::vbFormControlMenu);
    RunDeferredDeletes();
    const std::string said = testing::internal::GetCapturedStderr();
    // No question at the exit; on failure the last box shown is printed.
    EXPECT_EQ(boxes_.Shown().size(), 1u) << boxes_.Shown().back().prompt.toStdString();
    EXPECT_NE(said.find("AlmanorviqueCentral.ini"), std::string::npos) << said;
    // The file left as it is stays byte for byte.
    EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini")), notUtf16);
}

TEST_F(CentralFrame, PlacementCentresOnMinusOneAndSkipsWhatIsNoNumber)
{
    // Top is no number and Left is -1: both are placed automatically, with the stored size kept.
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"),
               "Window Width=6000\r\nWindow Height=4500\r\nWindow Top=abc\r\nWindow Left=-1\r\n");
    TestFrame& f = Start(false);
    const QSizeF screen = mduUILib::ScreenSizeTwips();
    EXPECT_FLOAT_EQ(f.Width(), 6000);
    // Within 15 twips, one pixel at the usual scale, of centred.
    EXPECT_NEAR(f.Top(), (screen.height() - f.Height()) / 2, 15); // no number: placed automatically
    EXPECT_NEAR(f.Left(), (screen.width() - f.Width()) / 2, 15);
}

// Closed on a larger screen, the frame starts on one of 1280 x 800 pixels: it is pulled
// onto it, while the stored values stay as they were until it is saved.
TEST_F(CentralFrame, AStoredPlaceOffASmallerScreenIsPulledOntoIt)
{
    // 19200 x 12000 twips is 1280 x 800 pixels at 15 twips each, with the whole screen available.
    mduUILib::SetScreenSizeProvider([] { return QSizeF(19200, 12000); });
    mduUILib::SetAvailableAreasProvider([] { return std::vector<QRectF>{{0, 0, 19200, 12000}}; });
    const struct {
        const char* what;
        QRectF stored;
        QRectF expected;
    } cases[] = {
        {"inside", {1500, 1200, 12000, 9000}, {1500, 1200, 12000, 9000}},
        {"partly outside", {3630, 2400, 16770, 10500}, {2430, 1500, 16770, 10500}},
        {"wholly outside", {30000, 20000, 9000, 6000}, {10200, 6000, 9000, 6000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray ini = QStringLiteral("Window Left=%1\r\nWindow Top=%2\r\nWindow Width=%3\r\n"
                                              "Window Height=%4\r\n")
                                   .arg(c.stored.left())
                                   .arg(c.stored.top())
                                   .arg(c.stored.width())
                                   .arg(c.stored.height())
                                   .toLatin1();
        WriteBytes(User("AlmanorviqueCentral.ini"), ini);
        testsupport::SetFileAge(User("AlmanorviqueCentral.ini"), 100); // no merge
        TestFrame& f = Start(false);
        EXPECT_EQ(QRectF(f.Left(), f.Top(), f.Width(), f.Height()), c.expected)
            << f.Left() << "," << f.Top() << " " << f.Width() << "x" << f.Height();
        // The stored value stays as it was; only where the frame stands changes.
        EXPECT_EQ(mduLib::GetProp("Window Left", f.CentralSettings()), QString::number(c.stored.left()));
        frame_.reset();
    }
    // The providers go back to the real screen for the tests that follow.
    mduUILib::SetScreenSizeProvider(nullptr);
    mduUILib::SetAvailableAreasProvider(nullptr);
}

TEST_F(CentralFrame, SaveCurrentSettingsStoresWhatTheFrameShows)
{
    TestFrame& f = Start();
    QString colour = "Transparent";
    // A transparent background, whose shown colour is what must be stored.
    f.SetWindowBackground(colour);
    f.SetToolbarPosition("Hide:Bottom");
    f.DoMenuItem(9, 8);
    const mduLib::PropertyTable saved = [&] {
        mduLib::PropertyTable t(1);
        mduLib::LoadIniFile(User("AlmanorviqueCentral.ini"), t);
        return t;
    }();
    // The colour the frame shows is stored, not Transparent.
    EXPECT_EQ(mduLib::GetProp("Window Background Colour", saved), "White");
    EXPECT_EQ(mduLib::GetProp("Tool Bar", saved), "Hide:Bottom");
    // The status bar is stored as shown, and the state as Normal since the frame is not maximised.
    EXPECT_EQ(mduLib::GetProp("Status Bar", saved), "No");
    EXPECT_EQ(mduLib::GetProp("Window State", saved), "Normal");
}

// Another copy of the program saves its settings while this one runs: "Save Current
// Settings" and the exit write only what this frame changed into the file as it is then.
TEST_F(CentralFrame, SavingKeepsWhatAnotherCopySavedMeanwhile)
{
    TestFrame& f = Start();
    const QByteArray ini = ReadBytes(User("AlmanorviqueCentral.ini"));
    ASSERT_TRUE(ini.contains("Heading Variation=Rotation,"));
    QByteArray other = ini;
    // Another copy's save: a changed value and a key of its own, written while this frame runs.
    other.replace("Heading Variation=Rotation,", "Heading Variation=Random,");
    WriteBytes(User("AlmanorviqueCentral.ini"), other + "Other Copy=1\r\n");
    f.SetToolbarPosition("Hide:Bottom");
    // Saved from the menu, then moved, then closed: each write must merge into the file as it is
    // then.
    f.DoMenuItem(9, 8);
    f.Move(900, 600, 9000, 7000);
    f.ExitProgram();
    mduLib::PropertyTable saved(1);
    ASSERT_TRUE(mduLib::LoadIniFile(User("AlmanorviqueCentral.ini"), saved));
    // The other copy's value and key survive both writes.
    EXPECT_EQ(mduLib::GetProp("Heading Variation", saved), "Random");
    EXPECT_EQ(mduLib::GetProp("Other Copy", saved), "1");
    EXPECT_EQ(mduLib::GetProp("Tool Bar", saved), "Hide:Bottom");
    // This frame's toolbar side and its new size are written.
    EXPECT_EQ(mduLib::GetProp("Window Width", saved), "9000");
}

// Two copies of the frame on one settings file: the one that exits last writes only the
// values of its place it changed, so the place the other saved at its exit stays.
TEST_F(CentralFrame, TheExitWritesOnlyThePlaceThisRunChanged)
{
    // The template from the line after Window Height on, so each expected file differs only in its
    // four place lines.
    QByteArray rest = ReadBytes(Path("ini/AlmanorviqueCentral.ini"));
    rest.remove(0, rest.indexOf("Window Height"));
    rest.remove(0, rest.indexOf('\n') + 1);
    // Builds a whole settings file from the four place values and the rest of the template.
    const auto file = [&](const char* l, const char* t, const char* w, const char* h) {
        return QByteArray("Window Left=") + l + "\r\nWindow Top=" + t + "\r\nWindow Width=" + w +
               "\r\nWindow Height=" + h + "\r\n" + rest;
    };
    const QRectF stored(1500, 1500, 9000, 7000);
    const struct {
        const char* what;
        QRectF stands; // where this frame stands at its exit
        QByteArray expected;
    } cases[] = {
        {"not moved", stored, file("4500", "3000", "9000", "7000")},
        {"sized", {1500, 1500, 10500, 7500}, file("4500", "3000", "10500", "7500")},
        {"moved", {2400, 1800, 9000, 7000}, file("2400", "1800", "9000", "7000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This run starts from 1500, 1500, 9000 x 7000; the file age stops a merge with the
        // template.
        WriteBytes(User("AlmanorviqueCentral.ini"), file("1500", "1500", "9000", "7000"));
        testsupport::SetFileAge(User("AlmanorviqueCentral.ini"), 100); // no merge
        TestFrame& f = Start();
        EXPECT_EQ(QRectF(f.Left(), f.Top(), f.Width(), f.Height()), stored);
        // The other copy, moved, exits first.
        WriteBytes(User("AlmanorviqueCentral.ini"), file("4500", "3000", "9000", "7000"));
        f.Move(static_cast<float>(c.stands.left()), static_cast<float>(c.stands.top()),
               static_cast<float>(c.stands.width()), static_cast<float>(c.stands.height()));
        // The exit writes each place value only where it differs from what this run read.
        f.ExitProgram();
        EXPECT_EQ(ReadBytes(User("AlmanorviqueCentral.ini")), c.expected);
        frame_.reset();
        // The program-ended state is cleared so the next case's exit counts.
        platform::ResetProgramEnded();
    }
}

TEST_F(CentralFrame, TheWindowMenuOnHiddenAndClosedWindows)
{
    TestFrame& f = Start();
    f.DoToolbarButton(1); // only March and April shown
    f.MonthCalendar(7)->Unload();
    RunDeferredDeletes();

    f.CheckWindowMenu(&f);
    // Every item is shown, though only two months are visible and July is closed; "Arrang Icons"
    // is its caption.
    EXPECT_EQ(Shown(f.WindowMenu()), (QStringList{"Tile", "Cascade", "Arrang Icons", "Maximise All", "Restore All",
                                                  "Minimise All", "-", "Close All", "-", "Exit"}));

    f.WindowItem_Click(6); // Minimise All
    EXPECT_EQ(f.WindowState(), platform::vbNormal);
    EXPECT_EQ(f.MonthCalendar(3)->WindowState(), platform::vbMinimized);
    EXPECT_EQ(VisibleMonths(), (std::vector<int>{3, 4})); // hidden ones stay hidden

    f.WindowItem_Click(5); // Restore All
    EXPECT_EQ(f.MonthCalendar(3)->WindowState(), platform::vbNormal);

    f.WindowItem_Click(2); // Cascade cascades
    const QPoint a = f.MonthCalendar(3)->MDISubWindow()->pos(), b = f.MonthCalendar(4)->MDISubWindow()->pos();
    EXPECT_LT(a.x(), b.x());
    EXPECT_LT(a.y(), b.y());

    f.WindowItem_Click(4); // Maximise All maximises the frame too
    EXPECT_EQ(f.WindowState(), platform::vbMaximized);
    EXPECT_EQ(f.MonthCalendar(4)->WindowState(), platform::vbMaximized);
    EXPECT_EQ(VisibleMonths(), (std::vector<int>{3, 4}));
    // The frame is restored before Close All so the banner check below sees a normal frame.
    f.SetWindowState(platform::vbNormal);

    f.WindowItem_Click(8); // Close All
    RunDeferredDeletes();
    // Close All removes every child while the frame stays loaded, with its banner back.
    EXPECT_TRUE(f.Children().empty());
    EXPECT_TRUE(f.picMain->isVisible());
    EXPECT_TRUE(f.IsLoaded());
    // Restore All and a layout button after Close All make no window again.
    f.WindowItem_Click(5);
    f.DoToolbarButton(4);
    EXPECT_TRUE(VisibleMonths().empty());
}

TEST_F(CentralFrame, RestoreAllGivesEveryMonthWindowThePlacementOfTheSharedTable)
{
    // The screen in twips, from which the all-automatic size is a quarter of each side.
    const QSizeF screen = mduUILib::ScreenSizeTwips();
    const struct {
        const char* what;
        const char* values; // width, height, top, left
        float width, height;
        float top, left; // -1: centred in the window area
    } cases[] = {
        {"as stored", "6000,4000,500,700", 6000, 4000, 500, 700},
        {"size stored, place automatic", "9000,6000,-1,-1", 9000, 6000, -1, -1},
        {"all automatic", "-1,-1,-1,-1", static_cast<float>(screen.width() / 4),
         static_cast<float>(screen.height() / 4), -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFrame& f = Start();
        f.show();
        f.DoToolbarButton(4);
        LoadMonths();
        // Maximised first, so Restore All has something to undo.
        f.SetWindowState(platform::vbMaximized);
        QCoreApplication::processEvents();
        const QStringList v = QString::fromLatin1(c.values).split(u',');
        // The placement is set on the shared table every month window reads at Restore All.
        mduLib::SetProp("Window Width", v[0], gPropertyTable);
        mduLib::SetProp("Window Height", v[1], gPropertyTable);
        mduLib::SetProp("Window Top", v[2], gPropertyTable);
        mduLib::SetProp("Window Left", v[3], gPropertyTable);
        f.WindowItem_Click(5);
        QCoreApplication::processEvents();
        for (int i = 1; i <= 12; ++i) {
            SCOPED_TRACE(i);
            const frmAlmanorvique* cal = f.MonthCalendar(i);
            EXPECT_NEAR(cal->Width(), c.width, 1);
            EXPECT_NEAR(cal->Height(), c.height, 1);
            // -1 centres the window in the window area, to 15 twips.
            EXPECT_NEAR(cal->Top(), c.top == -1 ? (f.ClientHeight() - c.height) / 2 : c.top, 15);
            EXPECT_NEAR(cal->Left(), c.left == -1 ? (f.ClientWidth() - c.width) / 2 : c.left, 15);
        }
        frame_.reset();
        RunDeferredDeletes();
    }
}

TEST_F(CentralFrame, AMonthWindowGoesBackIntoItsCellOnFocusLossOnlyWhenItHasOne)
{
    for (bool laidOut : {false, true}) {
        SCOPED_TRACE(laidOut ? "laid out" : "never laid out");
        TestFrame& f = Start();
        f.show();
        if (laidOut)
            f.DoToolbarButton(4);
        LoadMonths();
        f.WindowItem_Click(5); // Restore All: the frame's 16800 x 11400
        auto* dec = static_cast<TestCalendar*>(f.MonthCalendar(12));
        for (int i : {3, 12}) {
            auto* cal = static_cast<TestCalendar*>(f.MonthCalendar(i));
            cal->Timer1.Fire(); // the re-layout after the placement, then running again
            cal->Timer1.Fire();
            // Each window must be running again before focus changes, or the check would catch a
            // layout in progress.
            ASSERT_EQ(cal->FormState(), frmAlmanorvique::kRunning);
        }
        const auto rectOf = [](const frmAlmanorvique* w) {
            return QRectF(w->Left(), w->Top(), w->Width(), w->Height());
        };
        const QRectF restored = rectOf(dec);
        frmAlmanorvique* march = f.MonthCalendar(3);
        const QRectF marchBefore = rectOf(march);
        // Another month window taking the focus sends December back to its cell if it has one.
        march->SetFocus(); // another month window takes the focus
        if (laidOut) {
            // Laid out: December returns to the cell the layout gave it, and March is exactly its
            // cell.
            EXPECT_EQ(rectOf(dec), QRectF(dec->ChildLeft(), dec->ChildTop(), dec->ChildWidth(), dec->ChildHeight()));
            EXPECT_EQ(march->Width(), march->ChildWidth()); // automatic: exactly its cell
        } else {
            // Never laid out: the windows keep the places Restore All gave them.
            EXPECT_EQ(rectOf(dec), restored); // no cell to go back to
            EXPECT_EQ(rectOf(march), marchBefore);
        }
        frame_.reset();
        RunDeferredDeletes();
    }
}

TEST_F(CentralFrame, TheOpenedFormsListKeepsItsFileAndTheMostRecentFirst)
{
    QStringList lines;
    // Forty entries with the third line empty.
    for (int i = 1; i <= 40; ++i)
        lines << (i == 3 ? QString() : QString("Cal%1=").arg(i));
    QDir().mkpath(User());
    WriteBytes(User("OpenedForms.txt"), (lines.join("\r\n") + "\r\n").toLatin1());
    TestFrame& f = Start(false);
    // The empty line is kept as an entry, so all forty are read.
    EXPECT_EQ(f.OpenedList().UBound(), 40);
    // 14 names of the first 15 lines, then "All".
    EXPECT_EQ(f.WindowMenuArea().LastOpenedMenu->actions().size(), 15);
    EXPECT_EQ(f.WindowMenuArea().LastOpenedMenu->actions().last()->text(), "All");

    // The caption's prefix is stripped to the key, which moves to the front: Cal1, Cal2, empty,
    // Cal4, Cal5, Cal6 becomes Cal5, Cal1, Cal2, empty, Cal4, Cal6, so Cal6 stays sixth.
    f.AddLastOpened("Almanorvique Central Cal5");
    EXPECT_EQ(f.OpenedList()[1].Key, "Cal5");
    EXPECT_EQ(f.OpenedList()[2].Key, "Cal1");
    EXPECT_EQ(f.OpenedList()[6].Key, "Cal6");
    f.SaveOpenedForms();
    const QByteArray saved = ReadBytes(User("OpenedForms.txt"));
    EXPECT_TRUE(saved.startsWith("Cal5=\r\nCal1=\r\nCal2=\r\n"));
    EXPECT_TRUE(saved.contains("Cal40="));
    // A caption that is only the prefix comes back unchanged.
    EXPECT_EQ(TestFrame::StripCentralCaption("Almanorvique Central "), "Almanorvique Central ");
}

TEST_F(CentralFrame, ToolbarSizesAndSides)
{
    TestFrame& f = Start(false);
    const struct {
        const char* name;
        int thickness, picture;
        // The last three names are not the menu's: each gives the values shown, "large size" and
        // "0" the same as Small Size.
        bool captions;
    } sizes[] = {{"Small Size", 480, 24, false}, {"Small Size with Caption", 830, 24, true},
                 {"Large Size", 850, 48, false}, {"Large Size with Caption", 1470, 48, true},
                 {"Large", 850, 24, false},      {"large size", 480, 24, false},
                 {"0", 480, 24, false}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        f.SetToolbarSize(s.name);
        EXPECT_EQ(f.Toolbar().Tag, s.name);
        EXPECT_EQ(f.GetToolbarThickness(), s.thickness);
        EXPECT_EQ(f.Toolbar().ImageSize(), s.picture);
        EXPECT_EQ(f.Toolbar().Button(1).Caption, s.captions ? "2 Months" : "");
        EXPECT_EQ(f.Toolbar().Button(9).Caption, s.captions ? "Exit" : "");
    }
    // The help button's key and its two-line tool tip.
    EXPECT_EQ(f.Toolbar().Button(8).Key, "\"9,8\"");
    EXPECT_EQ(f.Toolbar().Button(8).ToolTipText, "Almanorvique Central Help\r\nAlmanorvique Help");

    const struct {
        const char* position;
        int align;
        bool visible, autoHide;
    } sides[] = {{"Left", platform::vbAlignLeft, true, false},          {"Top", platform::vbAlignTop, true, false},
                 {"Hide:Bottom", platform::vbAlignBottom, false, true}, {"Right", platform::vbAlignRight, true, false},
                 {"Hide", platform::vbAlignRight, false, false},        {"0", platform::vbAlignRight, false, false}};
    for (const auto& s : sides) {
        SCOPED_TRACE(s.position);
        f.SetToolbarPosition(s.position);
        EXPECT_EQ(f.Toolbar().Align(), s.align);
        EXPECT_EQ(f.Toolbar().Visible(), s.visible);
        EXPECT_EQ(f.AutoHideArmed(), s.autoHide);
    }
    f.SetToolbarPosition("Left");
    f.SetToolbarSize("Large Size");
    f.SizeToolbar("Left");
    // Docked at the left, the bar is at least the size's thickness, 850 twips, wide.
    EXPECT_EQ(f.Toolbar().Widget().minimumWidth(), platform::TwipsToPixelsX(850));
}

TEST_F(CentralFrame, DockedAtASideTheToolbarIsAsThickAsItsSizeSaysUnlessACaptionWouldBeCut)
{
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window Width=16800\r\nWindow Height=11400\r\nTool Bar=Left\r\n"
                                                    "Toolbar Size=Large Size with Caption\r\n");
    TestFrame& f = Start();
    f.show();
    QToolBar& bar = f.Toolbar().Widget();
    // "Large Size with Caption" asks for 1470 twips, given here in pixels.
    const int thickness = platform::TwipsToPixelsX(1470);
    // From captions well inside the thickness to captions wider than it.
    for (int pixels = 6; pixels <= 24; pixels += 2) {
        SCOPED_TRACE(pixels);
        QFont font = bar.font();
        font.setPixelSize(pixels);
        bar.setFont(font);
        f.SizeToolbar("Left");
        QCoreApplication::processEvents();
        int widest = 0;
        for (int n = 1; n <= 9; ++n) {
            if (n == 7)
                continue;
            const QWidget* button = bar.widgetForAction(f.Toolbar().ButtonAction(n));
            const int caption = button->fontMetrics().horizontalAdvance(f.Toolbar().Button(n).Caption);
            widest = std::max(widest, caption);
            // Each caption is shown whole, with four pixels to spare.
            EXPECT_GE(button->width(), caption + 4) << n; // shown whole
        }
        // With 16 pixels beside the widest caption: when that fits, the bar is exactly the
        // thickness; otherwise it may grow, but only as far as the captions need.
        if (widest + 16 <= thickness)
            EXPECT_EQ(bar.width(), thickness);
        else
            EXPECT_LE(bar.width(), std::max(thickness, widest + 16)); // no wider than the captions need
    }
}

// The size menu sizes for the docking the settings name; a toolbar docked at a side from
// the menu meanwhile keeps its thickness there rather than growing to Qt's own.
TEST_F(CentralFrame, ASizeChosenWhileDockedAtASideKeepsTheThicknessThere)
{
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window Width=16800\r\nWindow Height=11400\r\nTool Bar=Top\r\n"
                                                    "Toolbar Size=Large Size with Caption\r\n");
    TestFrame& f = Start();
    f.show();
    QToolBar& bar = f.Toolbar().Widget();
    f.ToolBarPositions_Click(3); // "Left"
    QCoreApplication::processEvents();
    ASSERT_EQ(f.Toolbar().Align(), platform::vbAlignLeft);
    // The width it was docked with, which choosing a size again must keep.
    const int docked = bar.width();
    f.ToolBarSize_Click(4); // "Large Size with Caption" again
    QCoreApplication::processEvents();
    EXPECT_EQ(bar.width(), docked);
    EXPECT_EQ(mduLib::GetProp("Tool Bar", f.CentralSettings()), "Top"); // nothing saved
}

TEST_F(CentralFrame, HideColonSideShowsTheToolbarAtThatSideAfterTheFirstTick)
{
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Tool Bar=Hide:Bottom\r\nToolbar Size=Small Size\r\n");
    TestFrame& f = Start(false);
    EXPECT_FALSE(f.Toolbar().Visible());
    EXPECT_TRUE(f.AutoHideArmed());
    f.timerCtrl.Fire();
    EXPECT_TRUE(f.Toolbar().Visible());
    EXPECT_EQ(f.Toolbar().Align(), platform::vbAlignBottom);
}

TEST_F(CentralFrame, AClickThatEndsADragRunsNoCommand)
{
    TestFrame& f = Start();
    // A mouse icon of 7 marks a drag in progress: the click that ends it resets the icon to 4 and
    // runs nothing, so the layout stays at twelve.
    f.Toolbar().MouseIcon = 7;
    f.tbToolBar_ButtonClick(1);
    EXPECT_EQ(f.Tag, "12");
    EXPECT_EQ(f.Toolbar().MouseIcon, 4);
    // A real trigger then runs button 1, two months.
    f.Toolbar().ButtonAction(1)->trigger();
    EXPECT_EQ(f.Tag, "2");
}

TEST_F(CentralFrame, AnInstalledFrameIsTheScreenSaverThroughItsLauncher)
{
    // Marked as installed, the frame names the launcher in the bin folder beside its own as its
    // program.
    testsupport::MarkInstalled(appinfo::ProgramFolder());
    TestFrame& f = Start();
    EXPECT_EQ(f.AppEXEName(), QDir::cleanPath(appinfo::ProgramFolder() + "/../bin/almanorvique-central"));
    f.ShowMainMenu();
    // Item 6 of the time menu sets that launcher as the screen saver.
    f.ScreenSaverTimeMain_Click(6);
    EXPECT_EQ(mduAPILib::GetScreenSaver(), f.AppEXEName());
}

TEST_F(CentralFrame, TheMainPopupSwitchesAutostartAndTheScreenSaver)
{
    TestFrame& f = Start();
    // Auto start is off, so the menu offers to enable it; each click switches it and the caption
    // follows.
    f.UpdateAutoStartCaption();
    EXPECT_EQ(f.MenusArea().AutoStart->text(), "Enable Auto Start");
    f.AutoStart_Click();
    EXPECT_TRUE(mduAPILib::IsAutoStartSet());
    f.UpdateAutoStartCaption();
    EXPECT_EQ(f.MenusArea().AutoStart->text(), "Disable Auto Start");
    f.AutoStart_Click();
    EXPECT_FALSE(mduAPILib::IsAutoStartSet());

    f.ShowMainMenu();
    // Twelve times are offered; the sixth is 90.
    EXPECT_EQ(Shown(*f.MenusArea().ScreenSaverTimeMain.Menu()).size(), 12);
    EXPECT_EQ(f.MenusArea().ScreenSaverTimeMain(6).Caption(), "90");
    f.ScreenSaverTimeMain_Click(6);
    EXPECT_EQ(mduAPILib::GetScreenSaver(), f.AppEXEName());
    // The chosen time is written to the desktop settings in the registry.
    EXPECT_EQ(platform::registry::ReadValue("Control Panel\\Desktop", "ScreenSaveTimeOut")->text, "90");
    f.ShowMainMenu();
    // Once the frame is the screen saver, only "Disabled" is offered, and it clears the setting.
    EXPECT_EQ(Shown(*f.MenusArea().ScreenSaverTimeMain.Menu()), QStringList{"Disabled"});
    f.ScreenSaverTimeMain_Click(1);
    EXPECT_EQ(mduAPILib::GetScreenSaver(), "");
    // Auto start was switched off again above, so the first caption reads "Enable Auto Start".
    EXPECT_EQ(Shown(f.MainPopup()), (QStringList{"Disable Auto Start", "Set Screen Saver", "-", "Exit", "-", "Help",
                                                 "About", "-", "Save Current Settings"})
                                        .replaceInStrings("Disable", "Enable"));
}

TEST_F(CentralFrame, RightClicksOpenTheMainPopupOnTheBannerAndTheWindowMenuBeside)
{
    TestFrame& f = Start();
    // A right click on the banner opens the main popup; the scripted menus record each entry with
    // its path.
    QTest::mouseClick(f.picMain, Qt::RightButton, {}, QPoint(50, 50));
    ASSERT_EQ(menus_.Offered().size(), 1u);
    EXPECT_TRUE(menus_.Offered()[0].contains("About"));
    EXPECT_TRUE(menus_.Offered()[0].contains("Set Screen Saver/150"));
    // With the banner gone, a click near the window area's right edge opens the window menu.
    f.ShowBanner(false);
    QTest::mouseClick(f.ClientArea().viewport(), Qt::RightButton, {},
                      QPoint(f.ClientArea().viewport()->width() - 2, 300));
    ASSERT_EQ(menus_.Offered().size(), 2u);
    EXPECT_TRUE(menus_.Offered()[1].contains("Arrang Icons"));
    // A right click on the toolbar offers the position menu but no customising.
    QTest::mouseClick(&f.Toolbar().Widget(), Qt::RightButton, {}, QPoint(f.Toolbar().Widget().width() - 2, 5));
    ASSERT_EQ(menus_.Offered().size(), 3u);
    EXPECT_TRUE(menus_.Offered()[2].contains("Tool Bar Position/Left"));
    EXPECT_FALSE(menus_.Offered()[2].contains("Customize Toolbar"));
}

TEST_F(CentralFrame, TwoMonthWindowsOfOneYearThatEachChangeACaptionBothKeepIt)
{
    TestFrame& f = Start();
    LoadMonths();
    frmAlmanorvique* march = f.MonthCalendar(3);
    frmAlmanorvique* may = f.MonthCalendar(5);
    // Months of one year share one table, and so do their next years.
    EXPECT_EQ(&march->YearDates(), &may->YearDates());
    EXPECT_EQ(&march->NextYearDates(), &f.MonthCalendar(12)->NextYearDates());
    mduLib::SetProp("15/03", "Alpha", march->YearDates(), "Caption");
    mduLib::SetProp("20/05", "Beta", may->YearDates(), "Caption");
    // Marking the shared table once covers both windows' changes.
    march->YearDates().MarkChanged();
    EXPECT_EQ(mduLib::GetValue("15/03", may->YearDates(), "Caption"), "Alpha");
    f.Unload(platform::vbFormControlMenu);
    mduLib::PropertyTable saved(1);
    mduLib::LoadIniFile(Country("2026"), saved);
    // Both captions reach the year file at the exit.
    EXPECT_EQ(mduLib::GetValue("15/03", saved, "Caption"), "Alpha");
    EXPECT_EQ(mduLib::GetValue("20/05", saved, "Caption"), "Beta");
}

TEST_F(CentralFrame, MovingAllMonthsAcrossTheYearEndKeepsTheNotesOfTheYearLeftBehind)
{
    TestFrame& f = Start();
    LoadMonths();
    frmAlmanorvique* december = f.MonthCalendar(12);
    // A note in December 2026, marked changed.
    mduLib::SetProp("24/12", "Presents", december->YearDates(), "Activity");
    december->YearDates().MarkChanged();
    f.DoToolbarButton(6); // a month forward: December's window shows January 2027
    EXPECT_EQ(december->DisplayedDate().year(), 2027);
    // The year left behind becomes December's previous year, and months still in 2026 keep the
    // note.
    EXPECT_EQ(mduLib::GetValue("24/12", december->PrevYearDates(), "Activity"), "Presents");
    EXPECT_EQ(mduLib::GetValue("24/12", f.MonthCalendar(6)->YearDates(), "Activity"), "Presents");
    // Two steps back bring December's window back into 2026 before the exit saves it.
    f.DoToolbarButton(5);
    f.DoToolbarButton(5);
    f.Unload(platform::vbFormControlMenu);
    mduLib::PropertyTable saved(1);
    mduLib::LoadIniFile(Country("2026"), saved);
    EXPECT_EQ(mduLib::GetValue("24/12", saved, "Activity"), "Presents");
}

TEST_F(CentralFrame, TheMonthWindowsKeepToTheYearsOneTo9999)
{
    // The months step together, and no further than the window of the last or the first
    // month can go; a step that moves none leaves every window as it was, its settings not
    // read again. No window holds a table or makes a file of a year outside the years.
    constexpr int kBack = 5, kOn = 6;
    const struct {
        QDate today;
        int button;
        QDate january; // what the January window shows after the step
    } cases[] = {
        {QDate(9999, 12, 20), kOn, QDate(9999, 1, 20)},
        {QDate(9999, 12, 20), kBack, QDate(9998, 12, 20)},
        {QDate(1, 3, 15), kBack, QDate(1, 1, 15)},
        {QDate(1, 3, 15), kOn, QDate(1, 2, 15)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.today.year() << " button " << c.button);
        clock_.Set(QDateTime(c.today, QTime(10, 0)));
        TestFrame& f = Start();
        LoadMonths();
        for (int i = 1; i <= 12; ++i)
            mduLib::SetProp("Clock Colour", "Red", f.MonthCalendar(i)->Properties());
        f.DoToolbarButton(c.button);
        // Nothing moved when January still shows January of today's year.
        const bool moved = c.january != QDate(c.today.year(), 1, c.today.day());
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(f.MonthCalendar(i)->DisplayedDate(), c.january.addMonths(i - 1)) << i;
            EXPECT_EQ(mduLib::GetProp("Clock Colour", f.MonthCalendar(i)->Properties()), moved ? "Black" : "Red") << i;
        }
        // No year file outside 1 to 9999 was made in the country folder.
        EXPECT_EQ(testsupport::YearsOutsideTheCalendar(Country()), QStringList());
    }
}

TEST_F(CentralFrame, ACustomBackgroundAsksForTheColourBeforeTheTimerRuns)
{
    // A custom background asks for its colour while the frame loads.
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window Background Colour=Custom\r\n");
    bool timerRanDuringTheDialog = true;
    platform::CommonDialog::SetRunner([&](platform::CommonDialog::Kind kind, platform::CommonDialog& d) {
        EXPECT_EQ(kind, platform::CommonDialog::Kind::Color);
        // Records whether the timer ran while the dialog was open.
        timerRanDuringTheDialog = frame_->timerCtrl.Enabled();
        d.Color = 0x00FF00;
        return true;
    });
    TestFrame& f = Start(false);
    platform::CommonDialog::SetRunner(nullptr);
    EXPECT_FALSE(timerRanDuringTheDialog);
    EXPECT_EQ(f.BackColor(), 0x00FF00);
    // The chosen colour is stored as its number.
    EXPECT_EQ(mduLib::GetProp("Window Background Colour", f.CentralSettings()), QString::number(0x00FF00));

    // Cancelling keeps the colour as it was.
    platform::CommonDialog::SetRunner([](platform::CommonDialog::Kind, platform::CommonDialog&) { return false; });
    QString custom = "Custom";
    f.SetWindowBackground(custom);
    platform::CommonDialog::SetRunner(nullptr);
    EXPECT_EQ(f.BackColor(), 0x00FF00);
}

TEST_F(CentralFrame, TheSizeMenuSizesTheToolbarForTheStoredSide)
{
    TestFrame& f = Start();      // "Tool Bar=Top" is stored
    f.ToolBarPositions_Click(3); // "Left", not saved
    EXPECT_EQ(f.Toolbar().Align(), platform::vbAlignLeft);
    // The thickness the stored side asks for, in pixels, and the width the bar was docked with.
    const int asked = platform::TwipsToPixelsX(static_cast<float>(f.GetToolbarThickness()));
    const int docked = f.Toolbar().Widget().minimumWidth();
    f.ToolBarSize_Click(3); // "Large Size"
    EXPECT_EQ(f.Toolbar().Tag, "Large Size");
    // The stored side is Top, so the height is set to the size's 850 twips.
    EXPECT_EQ(f.Toolbar().Widget().minimumHeight(), platform::TwipsToPixelsY(850));
    // The thickness the left docking asked for stays, fitted to the new buttons: not the
    // width Qt's own buttons would take.
    const QToolBar& bar = f.Toolbar().Widget();
    // Minimum equal to maximum fixes the bar's width.
    EXPECT_EQ(bar.minimumWidth(), bar.maximumWidth());
    EXPECT_GE(bar.minimumWidth(), asked);
    EXPECT_LE(bar.minimumWidth(), std::max(asked, docked));
    EXPECT_FALSE(f.ToolbarArea().ToolBarSize[2]->isVisible()); // "Small Size with Caption" is offered by the file only
}

TEST_F(CentralFrame, AChildWindowThatRefusesToCloseKeepsTheFrameOpen)
{
    TestFrame& f = Start();
    LoadMonths();
    // A window that keeps itself open (a dialog whose save failed and the user kept it).
    struct Refusing : platform::Form {
        Refusing() : Form("Refusing") {}
        void Form_QueryUnload(int& cancel, int) override { cancel = 1; }
    };
    // Added as a child of the frame, so the frame's close asks it too.
    auto* child = new Refusing;
    f.AddChild(*child);
    child->Show();
    // The refused close keeps the frame loaded, ends nothing and writes no opened-forms list.
    EXPECT_FALSE(f.Unload(platform::vbFormControlMenu));
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(f.IsLoaded());
    EXPECT_FALSE(QFileInfo::exists(User("OpenedForms.txt")));
}

TEST_F(CentralFrame, CascadeKeepsEachMonthWindowsSizeAndStepsDownAndRight)
{
    TestFrame& f = Start();
    f.DoToolbarButton(3); // January to June in April
    std::vector<QSize> before;
    for (int i = 1; i <= 6; ++i)
        before.push_back(f.MonthCalendar(i)->MDISubWindow()->size());
    f.WindowItem_Click(2);
    // Each window must stand right of and below the one before it.
    QPoint last(-1, -1);
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        const QMdiSubWindow* sub = f.MonthCalendar(i)->MDISubWindow();
        EXPECT_EQ(sub->size(), before[static_cast<size_t>(i - 1)]); // not a bare title bar
        EXPECT_GT(sub->pos().x(), last.x());
        EXPECT_GT(sub->pos().y(), last.y());
        last = sub->pos();
    }
    // The first cascaded window sits at the area's top-left corner.
    EXPECT_EQ(f.MonthCalendar(1)->MDISubWindow()->pos(), QPoint(0, 0));
}

TEST_F(CentralFrame, AfterMaximiseAllTheLayoutButtonsPlaceNormalMonthWindows)
{
    TestFrame& f = Start();
    f.DoToolbarButton(2); // February to May
    // Maximise All, then the frame is restored, leaving the month windows maximised.
    f.WindowItem_Click(4);
    ASSERT_EQ(f.MonthCalendar(5)->WindowState(), platform::vbMaximized);
    f.SetWindowState(platform::vbNormal); // the frame restored
    // Each layout button must bring its windows back to normal and size them to their cells.
    for (int button : {2, 1, 4}) {
        f.DoToolbarButton(button);
        for (int i : VisibleMonths()) {
            SCOPED_TRACE(testing::Message() << "button " << button << " month " << i);
            frmAlmanorvique* cal = f.MonthCalendar(i);
            EXPECT_EQ(cal->WindowState(), platform::vbNormal);
            EXPECT_FALSE(cal->MDISubWindow()->isMaximized());
            EXPECT_EQ(cal->MDISubWindow()->width(), platform::TwipsToPixelsX(cal->ChildWidth()));
        }
    }
    // The last button pressed, 4, shows all twelve.
    EXPECT_EQ(VisibleMonths().size(), 12u);
}

TEST_F(CentralFrame, TheWindowPopupKeepsItsSeparatorBeforeExitEveryTime)
{
    TestFrame& f = Start();
    const QStringList tail{"Close All", "-", "Exit"};
    for (int popup = 1; popup <= 3; ++popup) {
        SCOPED_TRACE(popup);
        f.ShowWindowMenu();
        // The first seven entries, six commands and a separator, are skipped; the tail must be the
        // same after each showing.
        EXPECT_EQ(Shown(f.WindowMenu()).mid(7), tail);
    }
    // A hidden item keeps its own enabled state, and a disabled one stays disabled.
    platform::MenuItemArray items(QStringLiteral("Items"));
    platform::MenuItem& item = items.Create(1);
    item.SetVisible(false);
    EXPECT_TRUE(item.Enabled());
    item.SetEnabled(false);
    item.SetVisible(true);
    EXPECT_FALSE(item.Enabled());
}

TEST_F(CentralFrame, CloseAllBringsBackTheWholeBannerAfterADoubleClickHidIt)
{
    TestFrame& f = Start();
    // With month windows open, a double click on the banner image hides the banner and its labels.
    f.picMain->imgMain.Events.DblClick(); // month windows exist: the banner goes
    ASSERT_FALSE(f.picMain->isVisible());
    ASSERT_FALSE(f.picMain->lblMaker.Visible());
    // Close All must bring back every label, the heading's characters too.
    f.CloseAll();
    RunDeferredDeletes();
    EXPECT_TRUE(f.picMain->isVisible());
    EXPECT_TRUE(f.picMain->lblMaker.Visible());
    EXPECT_TRUE(f.picMain->lblVersionLocation.Visible());
    for (int i = 1; i <= f.picMain->lblHeaderChar.UBound(); ++i)
        EXPECT_TRUE(f.picMain->lblHeaderChar(i).Visible()) << i;
}

TEST_F(CentralFrame, AMaximisedStartLaysTheBannerOutAtItsRealWidth)
{
    // No heading variation, so the heading's size depends on the width alone.
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window State=Maximized\r\nHeading Variation=None\r\n");
    TestFrame& f = Start(false);
    QCoreApplication::processEvents();
    ASSERT_EQ(f.WindowState(), platform::vbMaximized);
    const QSizeF screen = mduUILib::ScreenSizeTwips();
    // The width the maximised frame really has, not the stored one.
    ASSERT_GT(f.Width(), screen.width() / 2);
    const BannerBox& box = *f.picMain;
    EXPECT_NEAR(box.lblMaker.Left() + box.lblMaker.Width() / 2, f.Width() / 2, 1);
    // The heading's font size is the width over 400, at most 200: a frame 19200 twips wide gives
    // 48.
    EXPECT_DOUBLE_EQ(box.lblHeaderChar(1).Font().Size, std::min(f.Width() / 400.0, 200.0));
}

TEST_F(CentralFrame, SaveCurrentSettingsStoresTheToolbarSizeAndThePlacementReadsEachKey)
{
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"), "Window Width=6000\r\nWindow Height=4500\r\nWindow Top=1000\r\n"
                                                    "Window Left=2000\r\nToolbar Size=Small Size\r\n");
    TestFrame& f = Start();
    EXPECT_FLOAT_EQ(f.Top(), 1000);
    EXPECT_FLOAT_EQ(f.Left(), 2000);
    f.ToolBarSize_Click(4); // "Large Size with Caption"
    // Saved from the main popup after choosing the largest toolbar size.
    f.DoMenuItem(9, 8);
    mduLib::PropertyTable saved(1);
    mduLib::LoadIniFile(User("AlmanorviqueCentral.ini"), saved);
    EXPECT_EQ(mduLib::GetProp("Toolbar Size", saved), "Large Size with Caption");
    // The stored place is written back as it was read.
    EXPECT_EQ(mduLib::GetProp("Window Left", saved), "2000");
    EXPECT_EQ(mduLib::GetProp("Window Top", saved), "1000");
}

TEST_F(CentralFrame, TheCentralPropertiesOpenInThePropertyEditorWithTheFrameAsCaller)
{
    TestFrame& f = Start();
    // The one property editor the program shares.
    frmProperties& editor = frmProperties::Default();

    // The frame's own settings: "Apply" hands the edited table back to the frame.
    f.ShowCentralProperties(false);
    ASSERT_NE(editor.Window(), nullptr);
    EntryTableWindow& w = *editor.Window();
    EXPECT_EQ(w.Caption(), "Properties - Property Almanorvique Central");
    ASSERT_NE(w.MDISubWindow(), nullptr);
    EXPECT_EQ(w.MDISubWindow()->mdiArea(), &f.ClientArea());
    // While the editor shows the frame's settings, the global file is the frame's.
    EXPECT_EQ(gIniFile, gCentralIniFile);
    EXPECT_EQ(editor.ActionButton().Caption(), "Apply");
    EXPECT_TRUE(editor.ActionButton().Enabled());
    // The banner hides while the editor is open in the window area.
    EXPECT_FALSE(f.picMain->isVisible());
    mduLib::SetProp("Heading Variation", "Up Down", gPropertyTable);
    mduLib::SetProp("Tool Bar", "Bottom", gPropertyTable);
    // Button 0 applies: the frame gets the edited values, including the toolbar's side.
    editor.cmdButton_Click(0);
    EXPECT_EQ(mduLib::GetProp("Heading Variation", f.CentralSettings()), "Up Down");
    EXPECT_EQ(f.Toolbar().Align(), platform::vbAlignBottom); // and applied
    EXPECT_EQ(editor.ActionButton().Caption(), "Save");
    // Nothing changed is left, so closing asks nothing.
    editor.Changed = 0;
    editor.Unload();
    RunDeferredDeletes();

    // A new file: the table of the last settings file, to be looked at only.
    gIniFile = Country("4.ini");
    LoadMonths();
    // In new-file mode the editor shows that file's table to look at only: Save is disabled.
    f.ShowCentralProperties(true);
    ASSERT_NE(editor.Window(), nullptr);
    EXPECT_EQ(editor.Window()->Caption(), "Properties -  _");
    EXPECT_NE(editor.Window()->MDISubWindow(), nullptr);
    EXPECT_EQ(editor.ActionButton().Caption(), "Save");
    EXPECT_FALSE(editor.ActionButton().Enabled());
    EXPECT_EQ(editor.NewFileMode, -1);
    mduLib::PropertyTable april(1);
    mduLib::LoadIniFile(Country("4.ini"), april);
    // The table shown is April's own.
    EXPECT_EQ(gPropertyTable.UBound(), april.UBound());
    EXPECT_EQ(gPropertyTable[1].Key, april[1].Key);
    // F5 finds the frame's template.
    EXPECT_EQ(static_cast<CalendarCaller&>(f).DefaultIniFile(), Path("ini/AlmanorviqueCentral.ini"));
    editor.Unload();
    RunDeferredDeletes();
}

TEST_F(CentralFrame, AScreenSaverRunIsAFramelessTopmostMaximisedFrameWithTheToolbarBackAfterTheFirstTick)
{
    // A screen-saver run; the file asks for a title bar, a border and a bottom toolbar.
    appinfo::SetCommandLine("/s");
    WriteBytes(Path("ini/AlmanorviqueCentral.ini"),
               "Window Title Bar=Yes\r\nWindow Border=3D Border\r\nTool Bar=Bottom\r\n");
    TestFrame& f = Start(false);
    const Qt::WindowFlags flags = f.windowFlags();
    // Frameless and always on top, whatever the file says.
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(f.WindowState(), platform::vbMaximized);
    // Toolbar and status bar are hidden until the first tick.
    EXPECT_FALSE(f.Toolbar().Visible());
    EXPECT_FALSE(f.StatusBar().isVisible());
    f.timerCtrl.Fire();
    // The first tick shows the toolbar at the side the file names; the status bar stays hidden.
    EXPECT_TRUE(f.Toolbar().Visible());
    EXPECT_EQ(f.Toolbar().Align(), platform::vbAlignBottom);
    EXPECT_FALSE(f.StatusBar().isVisible());
}
