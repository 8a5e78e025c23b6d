// The date manager on a test caller and on a real calendar window.
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/stored_text.h"
#include "editors/dialogs/date_manager.h"
#include "editors/dialogs/property_editor.h"
#include "support/entry_table_fixture.h"
#include "support/test_calendar.h"
#include "support/test_folders.h"
#include "system/clock.h"
#include "system/file_read.h"
#include "system/whole_file_write.h"
#include "ui/menu_items.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace mduAlmanorvqueLib;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

class DateManager : public testsupport::EntryTableTest<frmDateManager> {
protected:
    void SetUp() override
    {
        EntryTableTest::SetUp();
        // Each test's folders sit under "tester" and "Dates/", so a year's file is the country
        // folder plus the year, for example "tester/United Kingdom/2024".
        gUserRegionFolder = Path("tester/United Kingdom/");
        gPersonalDatesFile = Path("tester/PersonalDates");
        gDatesFolder = Path("Dates/");
        // The country folder is created up front so a year's file can be written into it before
        // the dialog opens.
        QDir().mkpath(gUserRegionFolder);
    }
    // Shows the dialog for a year with the test caller as its owner, then activates it so keys and
    // clicks reach the grid.
    void Open(const QString& year = "2024")
    {
        dialog->ShowCalendarDate(caller.get(), year);
        Activate();
    }
    QString Year(const QString& y) { return gUserRegionFolder + y; }
    // The captions the right-click menu offers, after picking pick (none: cancel).
    QStringList Menu(const QString& pick = {})
    {
        platform::ScriptedMenus menus;
        menus.Pick(pick);
        // The right click lands on row 1, column 0; the scripted menus record what was offered and
        // choose pick, or cancel when pick is empty.
        QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 1, 0));
        // Only the first menu shown is returned; when no menu appeared the list is empty rather
        // than indexing an empty list.
        return menus.Offered().empty() ? QStringList() : menus.Offered()[0];
    }
    bool SaveEnabled() { return dialog->ActionButton().Enabled(); }
};

TEST_F(DateManager, ListsTheYearFileWithKeyAndSection)
{
    // The window is built before any file is shown, so the first two checks see the widths the
    // columns start with; showing a file then narrows column 1.
    dialog->EnsureWindow();
    EXPECT_EQ(grid().ColWidth(0), 1539);
    EXPECT_EQ(grid().ColWidth(1), 3488);
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Merry Christmas\r\n01/01=No section\r\n");
    Open();
    EXPECT_EQ(dialog->Window()->Caption(), "Date Manager for - 2024");
    EXPECT_EQ(grid().ColWidth(1), 2526);
    // Row 0 is the header row, so the file's entries start at row 1.
    EXPECT_EQ(Cell(0, 0), "CalendarDate");
    EXPECT_EQ(Cell(1, 0), "25/12:PCaption");
    EXPECT_EQ(Cell(2, 1), "Merry Christmas");
    // A line without a section before its key shows the key and a colon with nothing after it.
    EXPECT_EQ(Cell(3, 0), "01/01:");
    EXPECT_FALSE(SaveEnabled());
    // The dialog is an ordinary window, not one that stays above the others.
    EXPECT_FALSE(dialog->Window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(DateManager, TheDisabledSaveCaptionStandsOutFromItsPicture)
{
    // Greyed text on a greyed picture could not be read: the picture of a disabled button
    // is washed out well away from the disabled caption's grey.
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\n");
    Open();
    ASSERT_FALSE(SaveEnabled());
    QWidget* button = dialog->ActionButton().Widget();
    const QImage shot = button->grab().toImage();
    // A 4-pixel margin is cut from each side so the button's border and frame do not count toward
    // the face or the darkest ink.
    const QRect inner = shot.rect().adjusted(4, 4, -4, -4);
    double sum = 0;
    int count = 0, ink = 255;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x, ++count) {
            // qGray gives a luminance from 0 (black) to 255 (white); the mean stands for the
            // picture and the minimum for the caption's darkest stroke.
            const int g = qGray(shot.pixel(x, y));
            sum += g;
            ink = std::min(ink, g);
        }
    const double face = sum / count; // mostly picture
    // The caption must be at least 70 grey levels darker than the face; for example a face of 200
    // needs some caption pixel at 130 or below.
    EXPECT_GE(face - ink, 70) << "caption " << ink << " on " << face;
}

TEST_F(DateManager, AnEditChangesOneEntryAndSaveHasTheCallerReload)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Merry Christmas\r\n");
    Open();
    Type(2, "Happy Christmas");
    EXPECT_TRUE(SaveEnabled()); // the key press
    Press(0);
    // Only the edited entry changes; the other line and the CRLF line ends come back byte for
    // byte.
    EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Happy Christmas\r\n");
    // The caller is asked to reload exactly once, and only after the file is written.
    EXPECT_EQ(caller->calls, QStringList{"ReloadDates"});
    EXPECT_FALSE(SaveEnabled());
    EXPECT_EQ(dialog->Changed, 0);
}

TEST_F(DateManager, AfterSaveTheKeysGoToTheCellAgain)
{
    // "Save" turns itself off as it saves: the focus goes back to the cell, not on to
    // "Close", which a blank would press.
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Merry Christmas\r\n");
    Open();
    Type(2, "Happy Christmas");
    Press(0);
    ASSERT_FALSE(SaveEnabled());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(grid().isAncestorOf(focused));
    // The row that was edited stays current after the save.
    EXPECT_EQ(grid().Row(), 2);
    // The first key opens the cell's editor, which takes the others.
    for (const QChar c : QStringLiteral(" and a good year"))
        QTest::keyClicks(QApplication::focusWidget(), c);
    ASSERT_TRUE(dialog->IsLoaded());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The cell keeps the typed leading blank, while the stored value below has it trimmed.
    EXPECT_EQ(Cell(2, 1), " and a good year"); // the blank too
    EXPECT_EQ(dialog->DateTable[2].Value, "and a good year");
    EXPECT_TRUE(SaveEnabled());
}

TEST_F(DateManager, AValueWithCommasIsRestoredAndStoredWhole)
{
    WriteBytes(Year("2024"), "PFormat:25/12=Arial,12,True,False,255,False,False\r\nPCaption:25/12=X\r\n");
    Open();
    Click(1, 1);
    // Delete then Return on the untouched cell leaves the whole comma-separated value in place,
    // not just its first field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), "Arial,12,True,False,255,False,False");
    EXPECT_EQ(dialog->DateTable[1].Value, "Arial,12,True,False,255,False,False");
    // The value typed with blanks around it is stored with the blanks trimmed but every comma
    // kept, empty fields included.
    Type(1, " Times,9,,,,, ");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog->DateTable[1].Value, "Times,9,,,,,");
}

TEST_F(DateManager, TheLoadItemsFollowTheShownYear)
{
    // The file lists 02/01 before 01/01, so the first row showing 01/01 proves the list is sorted
    // by key.
    WriteBytes(Year("2025"), "PCaption:02/01=Next\r\nPCaption:01/01=First\r\n");
    WriteBytes(gPersonalDatesFile, "Caption:05/03=Mine\r\n");
    Open();
    // With 2024 shown the menu offers the year before, the year itself, the year after and a reset
    // of the shown year; 2025 is picked.
    QStringList offered = Menu("Load 2025 Dates");
    EXPECT_TRUE(offered.contains("Load 2023 Dates"));
    EXPECT_TRUE(offered.contains("Load 2024 Dates"));
    EXPECT_TRUE(offered.contains("Reset 2024 Dates"));
    EXPECT_EQ(dialog->Window()->Caption(), "Date Manager for - 2025");
    EXPECT_EQ(Cell(1, 0), "01/01:PCaption"); // sorted by key
    offered = Menu("Load 2025 Dates");
    EXPECT_TRUE(offered.contains("Load 2025 Dates")); // still the neighbours of 2024
    EXPECT_TRUE(offered.contains("Reset 2025 Dates"));
    // The shown year follows the load, so the reset item and the caption now name 2025.
    EXPECT_EQ(dialog->DateKey, "2025");
    Menu("Load Personal Dates");
    EXPECT_EQ(Cell(1, 0), "05/03:Caption");
    // With the personal file shown, the menu offers to clear it.
    EXPECT_TRUE(Menu().contains("Clear Personal Dates"));
    EXPECT_FALSE(QFile::exists(Year("2023")));
    Menu("Load 2023 Dates");
    // A year with no file shows an empty list.
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_FALSE(QFile::exists(Year("2023"))); // loading creates nothing
}

TEST_F(DateManager, TheLoadItemsOfferTheCalendarsYearsAlone)
{
    // Each case is a boundary year of the calendar, the load items that must and must not appear,
    // and the click handler for the neighbour outside the range.
    const struct {
        const char* shown;
        QStringList offered, not_offered;
        void (frmDateManager::*outside)();
    } cases[] = {
        {"1", {"Load 1 Dates", "Load 2 Dates"}, {"Load 0 Dates"}, &frmDateManager::LoadPreviousYear_Click},
        {"9999", {"Load 9998 Dates", "Load 9999 Dates"}, {"Load 10000 Dates"}, &frmDateManager::LoadNextYear_Click},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        WriteBytes(Year(c.shown), "PCaption:01/01=New Year's Day\r\n");
        Open(c.shown);
        const QStringList offered = Menu();
        for (const QString& item : c.offered)
            EXPECT_TRUE(offered.contains(item)) << item.toStdString();
        for (const QString& item : c.not_offered)
            EXPECT_FALSE(offered.contains(item)) << item.toStdString();
        // The item, however reached, loads no file of a year outside them, so Save makes none.
        (*dialog.*c.outside)();
        // The shown year does not move past 1 or 9999.
        EXPECT_EQ(dialog->DateKey, c.shown);
        Type(1, "New Year");
        Press(0);
        // After the save the country folder holds only the shown year's file, so no file for year
        // 0 or 10000 was made.
        EXPECT_EQ(QDir(gUserRegionFolder).entryList(QDir::Files), QStringList{c.shown});
        // The file is removed so the next case starts with an empty folder.
        QFile::remove(Year(c.shown));
    }
}

// A date file that is no text file (a pipe, a link to a device, a folder, a file over the
// bound) is neither waited on nor read when the manager shows it or loads it: the list is
// empty, and the file stays as it was.
TEST_F(DateManager, AFileThatIsNoTextFileShowsAnEmptyListAndStays)
{
    WriteBytes(Year("2024"), "PCaption:01/01=First\r\n");
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        // Each case gets its own year, 2031 for the first, 2032 for the second and so on, so none
        // meets the 2024 file or an earlier case's leftover.
        const QString year = QString::number(2030 + ++n);
        // The unreadable thing is made at the year's path, sized against the text-file bound where
        // size matters.
        c.make(Year(year), platform::kTextFileBound);
        // What lies at the path is taken before showing it, to compare after both the show and the
        // load.
        const QStringList before = testsupport::WhatLiesAt(Year(year));
        Open(year);
        EXPECT_EQ(Cell(1, 0), "");
        // A fresh personal path per case, Personal1, Personal2 and so on, keeps each case's
        // unreadable thing apart.
        gPersonalDatesFile = Path(QString("tester/Personal%1").arg(n));
        c.make(gPersonalDatesFile, platform::kTextFileBound);
        Open("2024");
        // Going back to 2024 shows its one readable entry, so the empty list that follows comes
        // from the personal path alone.
        EXPECT_EQ(Cell(1, 0), "01/01:PCaption");
        Menu("Load Personal Dates");
        EXPECT_EQ(Cell(1, 0), "");
        EXPECT_EQ(testsupport::WhatLiesAt(Year(year)), before);
    }
}

TEST_F(DateManager, LoadingAnotherFileOffersToSaveTheEditsFirst)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\n");
    WriteBytes(gPersonalDatesFile, "Caption:05/03=Mine\r\n");
    Open();
    Type(1, "Christmas");
    // Yes to the save question writes the edited 2024 entry before the personal file replaces the
    // list.
    boxes.QueueAnswer(platform::vbYes);
    Menu("Load Personal Dates");
    EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:25/12=Christmas\r\n");
    EXPECT_EQ(Cell(1, 0), "05/03:Caption");

    // The personal file must keep its old text, because No drops the unsaved edit.
    Type(1, "Not mine"); // answered No: dropped, as the user chose
    boxes.QueueAnswer(platform::vbNo);
    Menu("Load 2024 Dates");
    EXPECT_EQ(ReadBytes(gPersonalDatesFile), "Caption:05/03=Mine\r\n");
    // Loading 2024 again shows the edit saved by the first answer.
    EXPECT_EQ(Cell(1, 1), "Christmas");
    // One question per load with unsaved edits, two in all.
    EXPECT_EQ(boxes.Shown().size(), 2u);
}

TEST_F(DateManager, AfterTheLoadQuestionTheNextKeyReachesTheEditor)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\n");
    WriteBytes(Year("2025"), "PCaption:01/01=New Year's Day\r\n");
    caller->Show();
    Open();
    Click(1, 1); // a press marks the dates changed
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_FALSE(grid().EditOpen());
    // The question takes the activation; as it closes, the desktop hands it to the calendar.
    QStringList asked;
    // The handler stands in for the message box: it records the prompt and moves activation to the
    // calendar window, as a desktop does when a box closes.
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        asked << r.prompt;
        QApplication::processEvents(); // what was asked for before the box
        caller->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == caller.get(); }));
        // Answering No keeps the 2024 file as it was and lets the load go ahead.
        return static_cast<int>(platform::vbNo);
    });
    platform::ScriptedMenus menus;
    menus.Pick("Load 2025 Dates");
    // The menu takes the release; only the press reaches the grid.
    QTest::mousePress(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 1, 1));
    EXPECT_EQ(asked, QStringList{"Do you want to save the Date Manager for - 2024?"});
    EXPECT_EQ(dialog->Window()->Caption(), "Date Manager for - 2025");
    // After the load the dialog takes activation back from the calendar window.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog->Window(); }));
    ASSERT_TRUE(grid().EditOpen()); // the press opened the editor on the new file's row
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClicks(focused, "Q");
    // The key typed after the question reaches the new editor rather than the calendar window.
    EXPECT_EQ(grid().ctlText.Text(), "Q");
    // The release is sent to close the press begun above.
    QTest::mouseRelease(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 1, 1));
}

TEST_F(DateManager, TheOpenEditorStaysOverItsCellAfterEveryResize)
{
    QByteArray lines;
    // Twenty entries, keyed 01/01 to 20/01, give the grid enough rows to scroll.
    for (int d = 1; d <= 20; ++d)
        lines += QStringLiteral("PCaption:%1/01=Day %1\r\n").arg(d, 2, 10, QLatin1Char('0')).toLatin1();
    WriteBytes(Year("2024"), lines);
    Open();
    // Row 14 is scrolled into view before the click, so the editor opens on a row below the first
    // screen.
    const qint32 row = 14;
    grid().ctlGrid.ShowCell(row, 1);
    Click(row, 1);
    QTest::keyClicks(QApplication::focusWidget(), "typed");
    ASSERT_TRUE(grid().EditOpen());
    EntryTableWindow& w = *dialog->Window();
    const struct {
        const char* name;
        float width, height;
    } sizes[] = {{"shrunk", 4755, 3000}, {"grown", 9500, 9000}, {"shrunk again", 4000, 2500}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(s.name);
        // The window is shrunk, grown and shrunk again; after each move the editor must still be
        // open on the same row and keep its text.
        w.Move(w.Left(), w.Top(), s.width, s.height);
        ASSERT_TRUE(grid().EditOpen());
        const platform::TextBox& box = grid().ctlText;
        EXPECT_TRUE(box.Visible());
        EXPECT_EQ(grid().Row(), row);
        EXPECT_TRUE(grid().RowIsVisible(row));
        // The editor box reaches 10 units past the cell on the top and the left and is 20 units
        // wider, so it overhangs the cell by 10 on each side.
        EXPECT_FLOAT_EQ(box.Top(), grid().ctlGrid.CellTop() - 10);
        EXPECT_FLOAT_EQ(box.Left(), grid().ctlGrid.CellLeft() - 10);
        EXPECT_FLOAT_EQ(box.Width(), grid().ctlGrid.CellWidth() + 20);
        // The box must end inside the grid, so a smaller window cannot push it below the grid's
        // bottom edge.
        EXPECT_LE(box.Top() + box.Height(), grid().ctlGrid.Height());
        EXPECT_EQ(box.Text(), "typed");
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(row, 1), "typed");
}

TEST_F(DateManager, ANewlyLoadedFileShowsFromItsFirstRow)
{
    // Twenty-eight rows per file, 01/02 to 28/02, with each value naming its file, so the grid can
    // be scrolled to row 20 and the first row tells which file is shown.
    auto file = [](const char* caption) {
        QByteArray lines;
        for (int d = 1; d <= 28; ++d)
            lines += QStringLiteral("PCaption:%1/02=%2 %1\r\n").arg(d, 2, 10, QLatin1Char('0')).arg(caption).toUtf8();
        return lines;
    };
    WriteBytes(Year("2024"), file("This"));
    WriteBytes(Year("2025"), file("Next"));
    WriteBytes(gPersonalDatesFile, file("Mine"));
    const struct {
        const char* name;
        std::function<void()> load;
        const char* first; // the first row's value afterwards
    } loads[] = {
        {"Load 2025 Dates", [this] { Menu("Load 2025 Dates"); }, "Next 01"},
        {"Load Personal Dates", [this] { Menu("Load Personal Dates"); }, "Mine 01"},
        {"shown for another year", [this] { dialog->ShowCalendarDate(caller.get(), "2025"); }, "Next 01"},
        {"Reset 2024 Dates", [this] { Menu("Reset 2024 Dates"); }, ""},
    };
    for (const auto& l : loads) {
        SCOPED_TRACE(l.name);
        Open();
        // The view is scrolled down and row 25 is clicked, so each load must bring both the top
        // row and the current row back to 1.
        grid().LetTopRow(20);
        Click(25, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ASSERT_GT(grid().TopRow(), 1);
        // Clearing the change mark keeps the load from asking to save, which no queued answer
        // would meet.
        dialog->Changed = 0;
        l.load();
        EXPECT_EQ(grid().TopRow(), 1);
        EXPECT_TRUE(grid().RowIsVisible(1));
        EXPECT_EQ(grid().Row(), 1);
        // The reset case leaves its first value unchecked, since its first row is not given here.
        if (*l.first) {
            EXPECT_EQ(Cell(1, 1), l.first);
        }
        // Cleared again so unloading asks nothing.
        dialog->Changed = 0;
        dialog->Unload();
        // Deletions posted while unloading are run now, before the next pass opens the dialog
        // anew.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(DateManager, ResetRebuildsTheFileAtOnceAndTheCallerReloads)
{
    // The default special dates file is what the reset starts from.
    WriteBytes(gDatesFolder + "DefaultSpecialDates", "PCaption:25/12=Christmas Day\r\n");
    WriteBytes(Year("2024"), "PCaption:25/12=Changed\r\nCaption:01/05=Mine\r\n");
    Open();
    Menu("Reset 2024 Dates");
    const QByteArray rebuilt = ReadBytes(Year("2024"));
    EXPECT_TRUE(rebuilt.startsWith("PCaption:25/12=Christmas Day\r\n"));
    // The rebuilt file holds more than the default file's lines, and the user's own entry from the
    // old file is gone.
    EXPECT_TRUE(rebuilt.contains("Easter Sunday"));
    EXPECT_FALSE(rebuilt.contains("Mine"));
    EXPECT_EQ(Cell(1, 1), "Christmas Day");
    EXPECT_EQ(caller->calls, QStringList{"ReloadDates"});
    // After the reset, Save stays on.
    EXPECT_TRUE(SaveEnabled());
    // The personal dates are cleared.
    WriteBytes(gPersonalDatesFile, "Caption:05/03=Mine\r\n");
    Menu("Load Personal Dates");
    // Clearing the personal dates deletes their file and empties the list.
    Menu("Clear Personal Dates");
    EXPECT_FALSE(QFile::exists(gPersonalDatesFile));
    EXPECT_EQ(Cell(1, 0), "");
}

// The reset removes the year's file the way every write goes into the user's folder: a
// country folder swapped meanwhile for another account's link leads no removal there.
TEST_F(DateManager, ResetRemovesNothingThroughAFolderSwappedForAnotherAccountsLink)
{
    WriteBytes(gDatesFolder + "DefaultSpecialDates", "PCaption:25/12=Christmas Day\r\n");
    WriteBytes(Year("2024"), "Caption:01/05=Mine\r\n");
    WriteBytes(Path("elsewhere/2024"), "Caption:01/05=Theirs\r\n");
    // With the user folder set to "tester", writes and removals go through the user's folder.
    platform::SetUserFolder(Path("tester"));
    Open();
    const QString country = QDir::cleanPath(gUserRegionFolder);
    // The country folder is moved aside and a link to "elsewhere" is put in its place, owned by
    // another account.
    ASSERT_TRUE(QDir().rename(country, country + ".moved"));
    if (!QFile::link(Path("elsewhere"), country) || !testsupport::GiveAway(country)) {
        // The user folder is unset before skipping so later tests do not inherit it.
        platform::SetUserFolder(QString());
        GTEST_SKIP() << "this account cannot give a link to another";
    }
    Menu("Reset 2024 Dates");
    // The user folder is unset before the checks so later tests do not inherit it.
    platform::SetUserFolder(QString());
    // Neither the file behind the link nor the moved-aside file was removed or changed by the
    // reset.
    EXPECT_EQ(ReadBytes(Path("elsewhere/2024")), "Caption:01/05=Theirs\r\n");
    EXPECT_EQ(ReadBytes(country + ".moved/2024"), "Caption:01/05=Mine\r\n");
}

TEST_F(DateManager, AClickEnablesSaveAndTheSaveAtClosingReloadsToo)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\n");
    Open();
    // A click on a cell is enough to turn Save on.
    Click(1, 0);
    EXPECT_TRUE(SaveEnabled());
    Type(1, "Xmas");
    // Yes is queued for the question asked when the window closes.
    boxes.QueueAnswer(platform::vbYes);
    CloseWindow();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Save Calendar Dates");
    EXPECT_EQ(boxes.Shown()[0].prompt, "Do you want to save the Date Manager for - 2024?");
    // Closing with Yes writes the edit and has the caller reload, just as Save does.
    EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:25/12=Xmas\r\n");
    EXPECT_EQ(caller->calls, QStringList{"ReloadDates"});
    // Shown again: the fields stayed, the window is new.
    Open("2025");
    // The row and change fields start from zero for the new year, and 2025 has no file, so its
    // list is empty.
    EXPECT_EQ(dialog->LastRow, 0);
    EXPECT_EQ(Cell(1, 0), "");
    EXPECT_EQ(dialog->Changed, 0);
}

TEST_F(DateManager, ARightClickAndAMenuChoiceAreNoEdit)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Merry Christmas\r\n");
    Open();
    // The right press moves to row 2 and opens an edit there; nothing is typed.
    platform::ScriptedMenus menus;
    menus.Pick("Load 2024 Dates");
    // The right click on row 2 picks "Load 2024 Dates", the year already shown.
    QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 2, 1));
    ASSERT_EQ(menus.Offered().size(), 1u);
    EXPECT_TRUE(grid().EditOpen());
    EXPECT_EQ(dialog->Changed, 0);
    EXPECT_FALSE(SaveEnabled());
    CloseWindow();
    // Closing asks nothing, because the right click, the open editor and the menu choice left
    // nothing changed.
    EXPECT_TRUE(boxes.Shown().empty()); // no question about saving
    EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:25/12=Christmas Day\r\nPMessage:25/12=Merry Christmas\r\n");

    // Typed after a right press, the edit counts.
    Open();
    QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 2, 1));
    QTest::keyClicks(QApplication::focusWidget(), "Happy");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Typing after the right click, then Return, marks the dates changed, so closing asks once.
    EXPECT_NE(dialog->Changed, 0);
    boxes.QueueAnswer(platform::vbNo);
    CloseWindow();
    EXPECT_EQ(boxes.Shown().size(), 1u);
}

TEST_F(DateManager, AFailedSaveKeepsSaveOnAndReloadsNothing)
{
    WriteBytes(Year("2024"), "PCaption:25/12=Christmas Day\r\n");
    Open();
    // The path is redirected into "no/such/folder", and a plain file named "no" is created, so the
    // folder cannot exist and the write must fail.
    dialog->DateFilePath = Path("no/such/folder/2024");
    QFile(Path("no")).open(QIODevice::WriteOnly);
    Type(1, "Xmas");
    Press(0);
    // The failed save leaves Save on, keeps the change mark and asks the caller to reload nothing;
    // one box reports the failure.
    EXPECT_TRUE(SaveEnabled());
    EXPECT_NE(dialog->Changed, 0);
    EXPECT_TRUE(caller->calls.isEmpty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].prompt.contains("could not be written"));
}

// The calendar window itself: what the manager saves shows in the month at once.
class DateManagerOnCalendar : public testsupport::ProgramFolderTest {
protected:
    // The fixed clock stands at 15 March 2026, the month the calendar window shows below.
    platform::FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    platform::ScriptedMessageBox boxes_;
};

TEST_F(DateManagerOnCalendar, ASavedCaptionShowsInTheMonthAndSurvivesTheWindowsClose)
{
    CopyShippedData({"ini"});
    SetupDataFolders();
    WriteBytes(Path("tester/United Kingdom/2026"), "PCaption:25/03=Old caption\r\n");
    auto w = std::make_unique<testsupport::TestCalendar>();
    w->ShowMe(0, QDate(2026, 3, 15));
    w->Timer1.Fire();
    // A day's cell is found by its Tag matching the date text of that day in March 2026; no match
    // throws.
    auto cellOf = [&](int day) -> platform::Label& {
        for (int i = 8; i <= w->lblDate.UBound(); ++i)
            if (w->lblDate.Exists(i) && w->lblDate(i).Tag == conv::DateText(QDate(2026, 3, day)))
                return w->lblDate(i);
        throw std::runtime_error("no cell");
    };
    EXPECT_EQ(cellOf(25).ToolTipText, "Old caption");
    w->SaveCalendarData();
    frmDateManager manager;
    // The manager is shown with the calendar window as its caller, so saving has that window
    // reload the dates.
    manager.ShowCalendarDate(w.get(), "2026");
    ASSERT_EQ(manager.grid().TextMatrix(1, 0), "25/03:PCaption");
    manager.grid().LetTextMatrix(1, 1, "New caption");
    // Button 0 saves; the new caption shows on the 25th at once, before the window closes.
    manager.cmdButton_Click(0);
    EXPECT_EQ(cellOf(25).ToolTipText, "New caption");
    w->CloseDown_Click();
    // After the calendar window closes, the year's file still holds the caption saved by the
    // manager.
    EXPECT_TRUE(ReadBytes(Path("tester/United Kingdom/2026")).contains("PCaption:25/03=New caption\r\n"));
}

TEST_F(DateManagerOnCalendar, TheCommandsOpenBothDialogsOnTheWindow)
{
    CopyShippedData({"ini"});
    SetupDataFolders();
    auto w = std::make_unique<testsupport::TestCalendar>();
    w->ShowMe(0, QDate(2026, 3, 15));
    w->Timer1.Fire();

    // "Properties": the editor lists a copy of the window's settings; "Apply" hands it back.
    w->PropertiesMenu_Click();
    // The command opens the editor's default instance, with the window's own caption in its title.
    frmProperties& editor = frmProperties::Default();
    ASSERT_TRUE(editor.IsLoaded());
    EXPECT_EQ(editor.Window()->Caption(), "Properties - " + w->Caption());
    EXPECT_EQ(editor.grid().TextMatrix(1, 0), "Window Width");
    editor.grid().LetTextMatrix(1, 1, "6000");
    editor.CommitRow(1);
    EXPECT_NE(mduLib::GetValue("Window Width", w->Properties()), "6000"); // not before "Apply"
    editor.cmdButton_Click(0);
    EXPECT_EQ(mduLib::GetValue("Window Width", w->Properties()), "6000");
    editor.cmdButton_Click(0); // "Save"
    EXPECT_TRUE(ReadBytes(gIniFile).startsWith("Window Width=6000\r\n"));
    editor.Unload();

    // "Date Manager": the displayed year's file.
    w->ApplySetting("Date Manager", "", "");
    frmDateManager& manager = frmDateManager::Default();
    ASSERT_TRUE(manager.IsLoaded());
    EXPECT_EQ(manager.Window()->Caption(), "Date Manager for - 2026");
    EXPECT_EQ(manager.DateFilePath, gUserRegionFolder + "2026");
    manager.Unload();
    w->CloseDown_Click();
}

TEST_F(DateManager, AnEditOfTheSecondRowOfARepeatedKeyIsSaved)
{
    // Two lines share the key 25/12 in one section; only the second is edited.
    WriteBytes(Year("2024"), "PCaption:25/12=First\r\nPCaption:25/12=Second\r\n");
    Open();
    int row = 0;
    // The row holding "Second" is looked up, since the test does not rely on the order of equal
    // keys.
    for (int r = 1; r <= 2; ++r)
        if (Cell(r, 1) == "Second")
            row = r;
    ASSERT_NE(row, 0);
    Type(row, "Edited second");
    Press(0);
    // Both lines with the repeated key are kept, in their old order, and only the second one's
    // value changes.
    EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:25/12=First\r\nPCaption:25/12=Edited second\r\n");
}

TEST_F(DateManager, APastedLineBreakStaysInsideItsEntry)
{
    // Every entry is one line of its file: a break is kept as the stored texts keep it, and
    // the file read back lists the same entries.
    for (const QString pasted : {"line1\nline2", "line1\r\nline2", "line1\rline2"}) {
        // The trace shows each pasted break as escaped \r and \n, so the failing form can be told
        // apart.
        SCOPED_TRACE(QString(pasted).replace("\r", "\\r").replace("\n", "\\n").toStdString());
        WriteBytes(Year("2024"), "PCaption:19/01=Old\r\nPCaption:20/01=Other\r\n");
        Open();
        Paste(1, pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Each of LF, CRLF and lone CR becomes U+2028 in the cell, so the entry stays on one line.
        EXPECT_EQ(Cell(1, 1), u"line1\u2028line2");
        Press(0);
        // The file holds U+2028 as its UTF-8 bytes inside the value, and each line still ends in
        // CRLF.
        EXPECT_EQ(ReadBytes(Year("2024")), "PCaption:19/01=line1\xE2\x80\xA8line2\r\nPCaption:20/01=Other\r\n");
        Open();
        EXPECT_EQ(Cell(1, 0), "19/01:PCaption");
        // TypedText gives the cell's value back with the break as CRLF.
        EXPECT_EQ(mduLib::TypedText(Cell(1, 1)), "line1\r\nline2");
        EXPECT_EQ(Cell(2, 0), "20/01:PCaption");
        // Row 3 is empty, so the break made no extra entry when the file was read back.
        EXPECT_EQ(Cell(3, 0), "");
    }
}

TEST_F(DateManager, AValueOnlyVisitedIsWrittenBackAsItWasRead)
{
    // Longer than a one-line editor holds by default, and with blanks around it.
    QByteArray file = "PMessage:19/01=";
    // "PMessage:19/01=" is 15 bytes, so the loop stops at 40018 bytes, leaving a value of 40003
    // digits cycling from 0 to 9.
    for (int i = 0; file.size() < 15 + 40003; ++i)
        file += QByteArray::number(i % 10);
    file += "\r\nPCaption:20/01= Padded \r\nPCaption:21/01=Last\r\n";
    WriteBytes(Year("2024"), file);
    Open();
    Click(1, 1);
    // The cell's editor holds all 40003 characters, none cut off.
    EXPECT_EQ(grid().GetCellTextBox(0).Text().size(), 40003);
    Click(2, 1);
    Click(3, 1);
    // Each cell is visited by a click and left without typing, the long one twice.
    Click(1, 1);
    Press(0);
    // The file is written back byte for byte, the long value and the blanks around " Padded "
    // included.
    EXPECT_EQ(ReadBytes(Year("2024")), file);
}
