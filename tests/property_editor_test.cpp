// The property editor on a test caller, driven through its grid, buttons and menu.
#include "core/data_folders.h"
#include "editors/dialogs/date_manager.h"
#include "editors/dialogs/entry_table_math.h"
#include "editors/dialogs/property_editor.h"
#include "support/central_fixture.h"
#include "support/entry_table_fixture.h"
#include "support/test_calendar.h"
#include "support/test_frame.h"
#include "system/clock.h"
#include "ui/mdi_frame.h"
#include "ui/menu_items.h"
#include "ui/twips.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>

using mduAlmanorvqueLib::gIniFile;
using mduAlmanorvqueLib::gPropertyTable;
using testsupport::ReadBytes;
using testsupport::TableOf;

// Fixture for the property editor tests; the helpers below load a table into the editor and read
// back what it stored and what its action button offers.
class PropertyEditor : public testsupport::EntryTableTest<frmProperties> {
protected:
    // Replaces the global property table with entries parsed from "key=value" lines and points the
    // global settings path into the test folder. Only then does it show the editor for the caller,
    // so the grid and a later save see this table and this path. Activate gives the editor the
    // focus that the key and mouse helpers rely on.
    void Open(const QStringList& lines)
    {
        gPropertyTable = TableOf(lines);
        gIniFile = Path("Almanorvique.ini");
        dialog->ShowProperty(caller.get(), "Almanorvique");
        Activate();
    }
    // Entries are counted from 1: after Open({"Window Width=5400", ...}), Value(1) is "5400".
    QString Value(int i) { return gPropertyTable[i].Value; }
    // The caption moves between "Apply", "Save" and "Launch" as the tests below press the button.
    QString Action() { return dialog->ActionButton().Caption(); }
};

// The expected values spell out the frame's rules for a 4755 x 6165 window with 120 margins and
// 1695-wide buttons, as used at load.
TEST(EntryTableMath, TheFrameFollowsTheWindowSize)
{
    // After a show at 4755 x 6165 with the key column of the load.
    entrytable::FrameLayout f = entrytable::LayOutFrame(4755, 6165, 120, 120, 2975, 1695, 1695);
    EXPECT_FLOAT_EQ(f.gridWidth, 4405);
    EXPECT_EQ(f.valueColWidth, 1090);
    EXPECT_FLOAT_EQ(f.gridHeight, 4865);
    // The button row starts 200 below the grid's bottom: 120 + 4865 + 200 = 5185.
    EXPECT_FLOAT_EQ(f.buttonTop, 120 + 4865 + 200);
    // The close button stands 170 inside the grid's right edge: 120 + 4405 - 1695 - 170 = 2660.
    EXPECT_FLOAT_EQ(f.closeLeft, 120 + 4405 - 1695 - 170);
    // The action button stands 600 left of the close button: 2660 - 1695 - 600 = 365.
    EXPECT_FLOAT_EQ(f.actionLeft, 120 + 4405 - 1695 - 170 - 1695 - 600);
    // A window made very small.
    f = entrytable::LayOutFrame(100, 100, 120, 120, 2975, 1695, 1695);
    // The widths stop at 0 and never go negative.
    EXPECT_FLOAT_EQ(f.gridWidth, 0);
    EXPECT_EQ(f.valueColWidth, 0);
    EXPECT_FLOAT_EQ(f.gridHeight, 10);
    // Both buttons keep positive positions instead of the negative ones the formulas would give,
    // such as 120 + 0 - 1695 - 170 = -1745 for the close button.
    EXPECT_FLOAT_EQ(f.closeLeft, 1695);
    EXPECT_FLOAT_EQ(f.actionLeft, 200);
}

// An option value is stored as "current,choice,choice...": the cell shows the first field, the
// others are offered, and typing replaces only the first field. Font formats and plain numbers are
// shown and stored whole.
TEST(EntryTableMath, OptionValuesKeepTheirChoicesAndFontFormatsStayWhole)
{
    // value is the stored entry, typed is what the user enters, shown is the cell text before the
    // edit, stored is the entry afterwards, and choices is the number of offered choices.
    const struct {
        const char *key, *value, *typed, *shown, *stored;
        int choices;
    } cases[] = {
        {"Colour", "a,b,c", "c", "a", "c,b,c", 2},
        {"Colour", "x,y", "z", "x", "z,y", 1},
        {"Width", "5400", " 6000 ", "5400", "6000", 0},
        {"Odd", ",b", "q", "", "q", 1}, // a comma first is no option value
        {"Default Date Format", "Arial,10,True,False,0,False,False", "Times,12,False,True,255,False,False",
         "Arial,10,True,False,0,False,False", "Times,12,False,True,255,False,False", 0},
        {"Default Date Format", "", "Arial,9,,,,,", "", "Arial,9,,,,,", 0},
        {"PFormat", "Verdana,,true,,,,", "Verdana,8,,,,,", "Verdana,,true,,,,", "Verdana,8,,,,,", 0},
        {"Stay Time", "0,0,30,60,300,600,900", "30", "0", "30,0,30,60,300,600,900", 6}, // numbers are choices
    };
    // Each case runs on a fresh item, so one case's stored text cannot leak into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        mduLib::PropertyItem e{QString(), c.key, c.value};
        EXPECT_EQ(entrytable::SettingValueText(e), c.shown);
        EXPECT_EQ(entrytable::OfferedChoices(e).size(), c.choices);
        // "a,b,c" with "c" typed becomes "c,b,c", and " 6000 " typed into a plain width is stored
        // trimmed as "6000".
        entrytable::StoreSettingText(e, c.typed);
        EXPECT_EQ(e.Value, c.stored);
    }
    // Both the singular and the plural file key count as file labels; a key without "File" does
    // not.
    EXPECT_TRUE(entrytable::IsFileLabel("Calendar Image File"));
    EXPECT_TRUE(entrytable::IsFileLabel("Window Background Files"));
    EXPECT_FALSE(entrytable::IsFileLabel("Window Styles"));
    // Only the exact key "Calendar Image Files" keeps an emptied value; a singular, lower-case
    // spelling is restored like any other key.
    EXPECT_TRUE(entrytable::RestoresEmptyValue("Calendar image file"));
    EXPECT_FALSE(entrytable::RestoresEmptyValue("Calendar Image Files"));
}

TEST_F(PropertyEditor, OpensBesideTheCallerWithTheTableInItsOrder)
{
    // The window is built without a table first, so the column widths can be checked as designed
    // before any show resizes them.
    dialog->EnsureWindow();
    EXPECT_EQ(grid().ColWidth(0), 2975); // the design's inner width at load
    // At load the value column is 1539 wide; after the show below it is 1090, as the layout math
    // gives for 4755 x 6165.
    EXPECT_EQ(grid().ColWidth(1), 1539);
    // "=orphan" has no key and is left out of the grid. "Week Start Day=1,1,2,3" is an option
    // value, so its cell shows only "1".
    Open({"Window Width=5400", "Week Start Day=1,1,2,3", "=orphan", "Show Clock=Yes,Yes,No"});
    EntryTableWindow& w = *dialog->Window();
    EXPECT_EQ(w.Caption(), "Properties - Almanorvique");
    EXPECT_FLOAT_EQ(w.Top(), caller->Top());
    // The editor opens at the caller's top, with its left edge on the caller's horizontal middle.
    EXPECT_FLOAT_EQ(w.Left(), caller->Left() + caller->Width() / 2);
    EXPECT_EQ(grid().ColWidth(1), 1090);
    EXPECT_EQ(Action(), "Apply");
    EXPECT_EQ(Cell(0, 0), "Property");
    EXPECT_EQ(Cell(0, 1), "Value");
    EXPECT_EQ(Cell(1, 0), "Window Width");
    EXPECT_EQ(Cell(2, 1), "1");
    // Row 3 shows the fourth line because the keyless entry took no row; row 4 is a blank spare
    // row.
    EXPECT_EQ(Cell(3, 0), "Show Clock"); // the entry without key is not listed
    EXPECT_EQ(Cell(4, 0), "");
    // The grid keeps a fixed 25 rows, header included, whatever the table's length.
    EXPECT_EQ(grid().Rows(), 25);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Opening alone marks nothing as changed.
    EXPECT_EQ(dialog->Changed, 0);
}

TEST_F(PropertyEditor, ARowChangeMarksChangedAndClosingAsksThroughTheCaller)
{
    Open({"Window Width=5400", "Window Height=7800"});
    // The first Escape leaves the open cell editor and the second reaches the grid. The Down key
    // then leaves the row, and leaving a visited row commits it even though nothing was typed.
    Click(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(&grid().ctlGrid, Qt::Key_Down); // no typing: still a commit
    EXPECT_NE(dialog->Changed, 0);
    // The caller records each box as "title: prompt" and answers from this queue; "yes" asks the
    // editor to save before it closes.
    caller->answers = {platform::vbYes};
    CloseWindow();
    EXPECT_EQ(caller->boxes, QStringList{"Save Property: Do you want to save the Properties - Almanorvique?"});
    EXPECT_FALSE(dialog->IsLoaded());
    // The save writes one CRLF-ended line per entry, in the table's order.
    EXPECT_EQ(ReadBytes(gIniFile), "Window Width=5400\r\nWindow Height=7800\r\n");
    EXPECT_EQ(dialog->Changed, 0);
}

TEST_F(PropertyEditor, TheCallersQuestionIsOwnedByTheTopmostEditor)
{
    // The caller lies below the topmost editor: a box it owns would open under the editor.
    caller->realBoxes = true;
    Open({"Window Width=5400"});
    Type(1, "6000");
    const QObject* editor = dialog->Window();
    // "No" discards the edit, so the close goes ahead without writing.
    boxes.QueueAnswer(platform::vbNo);
    CloseWindow();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Save Property");
    // The save question is owned by the editor window, not by the caller that asked it.
    EXPECT_EQ(boxes.Shown()[0].owner, editor);
    // Outside the editor's question the caller owns its own boxes again.
    caller->ShowMsgbox("Later", platform::vbOKOnly, "Caller");
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].owner, static_cast<QObject*>(caller.get()));
}

TEST_F(PropertyEditor, AnEmptiedValueComesBackUnlessTheKeyNamesAFile)
{
    Open({"Window Width=5400", "Calendar Image Files=/pics/a.jpg", "Show Clock=Yes,Yes,No"});
    // Delete empties the open editor; Return commits the row and moves to row 2, whose editor then
    // has the focus.
    Click(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); // Enter commits and moves down
    // Window Width is not a file key, so its emptied value comes back in both the cell and the
    // table.
    EXPECT_EQ(Cell(1, 1), "5400");
    EXPECT_EQ(Value(1), "5400");
    // Row 2 is "Calendar Image Files", whose emptied value is kept.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(2, 1), "");
    EXPECT_EQ(Value(2), "");
}

TEST_F(PropertyEditor, ApplyThenSaveInTurn)
{
    Open({"Window Width=5400", "Window Height=7800"});
    Type(1, "6000");
    // Button 0 is the action button. The first press applies: the table takes the edit and the
    // caller is refreshed with the settings path.
    Press(0);
    EXPECT_EQ(Value(1), "6000");
    EXPECT_EQ(caller->calls, QStringList{"RefreshForm " + gIniFile});
    EXPECT_EQ(Action(), "Save");
    // Applying only turns the button to "Save"; the file is written on the next press.
    EXPECT_FALSE(QFile::exists(gIniFile)); // applying writes nothing
    Press(0);
    EXPECT_EQ(ReadBytes(gIniFile), "Window Width=6000\r\nWindow Height=7800\r\n");
    // After the save the button returns to "Apply" and the change mark is cleared.
    EXPECT_EQ(Action(), "Apply");
    EXPECT_EQ(dialog->Changed, 0);
    // Closing right after the save asks nothing.
    CloseWindow();
    EXPECT_TRUE(caller->boxes.isEmpty());
}

TEST_F(PropertyEditor, APickListChangesTheChoiceAndKeepsTheOffer)
{
    Open({"Colour=a,b,c", "Tint=x,y", "Width=1"});
    Click(1, 1);
    // Column 1's pick list serves every row, and it is shown only where a value offers two or more
    // choices.
    platform::ComboBox& list = *grid().GetComboCtl(1);
    ASSERT_TRUE(list.Visible());
    // "a,b,c" offers the two choices after the current one, "b" and "c".
    ASSERT_EQ(list.ListCount(), 2);
    EXPECT_EQ(list.List(0), "b");
    list.SetListIndex(1);
    // Picking index 1 ("c") and pressing Return stores it as the first field, keeps the offer, and
    // moves down to row 2.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Value(1), "c,b,c");
    // One offered choice: typed.
    ASSERT_EQ(grid().Row(), 2);
    EXPECT_FALSE(list.Visible());
    EXPECT_TRUE(grid().ctlText.Visible());
    QTest::keyClicks(QApplication::focusWidget(), "z");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Value(2), "z,y");
}

TEST_F(PropertyEditor, AFontFormatIsEditedAsOneText)
{
    Open({"Default Date Format=Arial,10,True,False,0,False,False", "Width=1"});
    EXPECT_EQ(Cell(1, 1), "Arial,10,True,False,0,False,False");
    Click(1, 1);
    // A font format contains commas, but it is never split into choices: no pick list, only the
    // text editor.
    EXPECT_FALSE(grid().GetComboCtl(1)->Visible());
    ASSERT_TRUE(grid().ctlText.Visible());
    QTest::keyClicks(QApplication::focusWidget(), "Times,12,False,True,255,False,False");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Value(1), "Times,12,False,True,255,False,False");
}

TEST_F(PropertyEditor, AKeyWithBlanksIsWrittenIntoItsOwnEntry)
{
    // The first key has blanks around it; moving between the rows must neither create a trimmed
    // duplicate nor append an entry.
    Open({" Width =5400", "Height=7800"});
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(&grid().ctlGrid, Qt::Key_Down);
        QTest::keyClick(&grid().ctlGrid, Qt::Key_Up);
    }
    // Three rounds of Down and Up leave the table at two entries.
    EXPECT_EQ(gPropertyTable.UBound(), 2); // nothing appended
    Type(1, "6000");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The edit lands in the entry whose key keeps its blanks.
    EXPECT_EQ(gPropertyTable[1].Key, " Width ");
    EXPECT_EQ(Value(1), "6000");
}

TEST_F(PropertyEditor, DefaultsReplaceTheFileLengthAndKeepTheTail)
{
    // The defaults come from the caller's default settings file, which holds two entries.
    caller->defaultIniFile = Path("default.ini");
    testsupport::WriteBytes(caller->defaultIniFile, "A=1\r\nB=2\r\n");
    Open({"A=9", "X=8", "Tail=7"});
    // F5 replaces as many leading entries as the defaults file has: A=9 and X=8 become A=1 and
    // B=2, while the third entry, Tail, stays.
    QTest::keyClick(dialog->Window(), Qt::Key_F5);
    EXPECT_EQ(Cell(1, 0), "A");
    EXPECT_EQ(Cell(1, 1), "1");
    EXPECT_EQ(Cell(2, 0), "B");
    EXPECT_EQ(Cell(3, 0), "Tail");
    // The replaced values count as an unsaved edit that has not yet been applied.
    EXPECT_NE(dialog->Changed, 0);
    EXPECT_EQ(Action(), "Apply");
    // The same through the menu.
    platform::ScriptedMenus menus;
    // The scripted menus answer the next popup with this item; the label must match it exactly,
    // double blank included.
    menus.Pick("Refresh By Default  (F5)");
    testsupport::WriteBytes(caller->defaultIniFile, "C=3\r\n");
    // A right click on the grid opens its popup. The picked item reloads the now one-line
    // defaults, so row 1 becomes "C".
    QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 2, 0));
    EXPECT_EQ(Cell(1, 0), "C");
    // Exactly one popup was offered, and it also lists the sort and reload items.
    ASSERT_EQ(menus.Offered().size(), 1u);
    EXPECT_TRUE(menus.Offered()[0].contains("Sort Name/Ascending "));
    EXPECT_TRUE(menus.Offered()[0].contains("Reload Properties"));
}

// Defaults that cannot be read (something that is no file under their name, planted in the
// program folder, or no text) are said, naming the file, and change nothing, as a style that
// is not loaded.
TEST_F(PropertyEditor, DefaultsThatCannotBeReadAreSaidAndChangeNothing)
{
    // Each case gets its own defaults file name, so nothing a case makes can stand in the next
    // case's way.
    int n = 0;
    for (const auto& c : testsupport::NoTextFiles("A=1\r\nB=2\r\n")) {
        SCOPED_TRACE(c.what);
        caller->defaultIniFile = Path(QStringLiteral("default %1.ini").arg(++n));
        c.make(caller->defaultIniFile);
        Open({"A=9", "X=8"});
        // Boxes from earlier cases are cleared so that only the refusal is counted.
        boxes.Clear();
        QTest::keyClick(dialog->Window(), Qt::Key_F5);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        // The refusal names both the file and the case's reason.
        EXPECT_TRUE(boxes.Shown()[0].prompt.contains(caller->defaultIniFile) && boxes.Shown()[0].prompt.contains(c.why))
            << boxes.Shown()[0].prompt.toStdString();
        EXPECT_EQ(Cell(1, 1), "9");
        EXPECT_EQ(dialog->Changed, 0);
        // Neither the editor nor the table is marked changed, so the close below asks nothing.
        EXPECT_FALSE(gPropertyTable.Changed());
        CloseWindow();
    }
}

TEST_F(PropertyEditor, TypingAfterDefaultsDuringAnEditReachesTheCell)
{
    caller->defaultIniFile = Path("default.ini");
    testsupport::WriteBytes(caller->defaultIniFile, "Window Width=5400\r\nWindow Height=3000\r\n");
    Open({"Window Width=5000", "Window Height=3000"});
    Click(1, 1);
    QTest::keyClicks(QApplication::focusWidget(), "123");
    // F5 arrives with "123" typed in the open editor; the refilled cell shows the default 5400 and
    // drops the typed text.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
    EXPECT_EQ(Cell(1, 1), "5400");
    // No emptied editor stays over the refilled cell.
    EXPECT_FALSE(grid().ctlText.Visible());
    // QByteArray iterates over its four characters only, so no terminating zero is sent as a key.
    for (char ch : QByteArray("6000")) // the first key opens the editor, the rest go into it
        QTest::keyClick(QApplication::focusWidget(), ch);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(Cell(1, 1), "6000");
    EXPECT_EQ(Value(1), "6000");
}

TEST_F(PropertyEditor, SortsListByNameValueOrSectionAndRestoresTheShownEntry)
{
    // "S:a" belongs to section S; the key column shows it as "a".
    Open({"b=2", "S:a=3", "c=1"});
    platform::ScriptedMenus menus;
    // pick is the menu item, tag is what the grid's Tag holds afterwards, and first and last are
    // the keys shown in rows 1 and 3.
    const struct {
        const char* pick;
        const char* tag;
        const char *first, *last;
    } cases[] = {
        {"Sort Name/Ascending ", "2,1", "a", "c"},
        {"Sort Value/Descending", "3,2", "a", "c"},
        {"Sort Categorized/Descending", "1,2", "a", "c"},
        {"Sort by Default", "2,0", "b", "c"},
    };
    for (const auto& c : cases) {
        // The pick is set before the right click, so the popup it opens is answered with this
        // item.
        menus.Pick(c.pick);
        QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 1, 0));
        EXPECT_EQ(grid().Tag, c.tag) << c.pick;
        // By value, descending, "a" (3) comes first and "c" (1) last. By section, the sectioned
        // "a" comes first, and "Sort by Default" restores the table's order with "b" first.
        EXPECT_EQ(Cell(1, 0), c.first) << c.pick;
        EXPECT_EQ(Cell(3, 0), c.last) << c.pick;
    }
    // A new table, sorted by name, so that row 1 shows "a" although "b" is the table's first
    // entry.
    Open({"b=2", "a=3"});
    menus.Pick("Sort Name/Ascending ");
    QTest::mouseClick(grid().ctlGrid.viewport(), Qt::RightButton, {}, testsupport::CellPoint(grid(), 1, 0));
    Click(1, 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The emptied value comes back from the entry the row shows, not from the table's first entry.
    EXPECT_EQ(Cell(1, 1), "3"); // the value of "a", which the row shows
}

TEST_F(PropertyEditor, ADoubleClickChoosesAFileAndCountsAsAnEdit)
{
    // The Images folder exists before the dialog opens, because the file dialog opened by the
    // double click starts there.
    QDir().mkpath(Path("Images"));
    Open({"Calendar Image Files=None", "Width=1"});
    {
        // The scripted file dialog returns the given path; an empty path stands for Cancel.
        testsupport::ScriptedFileDialog files("");
        DoubleClick(1, 1);
        EXPECT_EQ(files.shown, 1);
        EXPECT_EQ(files.filter, "Image (*.bmp;*.gif;*.jpg)");
    }
    // Cancel leaves the value and the change mark alone.
    EXPECT_EQ(Cell(1, 1), "None"); // a cancel changes nothing
    EXPECT_EQ(dialog->Changed, 0);
    {
        testsupport::ScriptedFileDialog files("/pics/sea.jpg");
        DoubleClick(1, 1);
    }
    EXPECT_EQ(Cell(1, 1), "/pics/sea.jpg");
    // A chosen file is written into the cell and counts as an edit.
    EXPECT_NE(dialog->Changed, 0);
    {
        // The second click lands in the editor the first one opened.
        testsupport::ScriptedFileDialog files("/pics/moon.jpg");
        // The single click opens the text editor over the cell, so the double click below lands on
        // that editor rather than on the grid.
        Click(1, 1);
        ASSERT_TRUE(grid().EditOpen());
        QTest::mouseDClick(grid().ctlText.Widget(), Qt::LeftButton);
        EXPECT_EQ(files.shown, 1);
    }
    EXPECT_EQ(Cell(1, 1), "/pics/moon.jpg");
    // After the choice the editor is closed and the dialog is still loaded.
    EXPECT_FALSE(grid().EditOpen());
    EXPECT_EQ(dialog->Loaded, 1);
    // Leaving the row commits the chosen path to the table.
    QTest::keyClick(&grid().ctlGrid, Qt::Key_Down);
    EXPECT_EQ(Value(1), "/pics/moon.jpg");
    // Later edits still count.
    Press(0);
    Press(0);
    EXPECT_EQ(dialog->Changed, 0);
    Type(2, "2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // An ordinary edit after the file choice marks the editor changed again.
    EXPECT_NE(dialog->Changed, 0);
}

TEST_F(PropertyEditor, ClosingWithTheEditorOpenKeepsWhatWasTyped)
{
    Open({"Window Width=5400"});
    Type(1, "7000");
    // The close starts while the cell editor is still open; its text must be committed before the
    // save question.
    ASSERT_TRUE(grid().EditOpen());
    caller->answers = {platform::vbYes};
    CloseWindow();
    EXPECT_EQ(caller->boxes.size(), 1);
    // The single question was answered "yes", and the saved file holds the typed 7000.
    EXPECT_EQ(ReadBytes(gIniFile), "Window Width=7000\r\n");
}

TEST_F(PropertyEditor, AFailedSaveKeepsTheEditsAndSaysSo)
{
    Open({"Window Width=5400"});
    // The settings path is pointed into "missing" after Open, and "missing" is made a plain file,
    // so no folder can be created there and the write fails.
    gIniFile = Path("missing/folder/Almanorvique.ini");
    QFile(Path("missing")).open(QIODevice::WriteOnly); // a file where the folder should be
    Type(1, "6000");
    Press(0);
    Press(0);
    // A failed save keeps the button on "Save" and the edits marked.
    EXPECT_EQ(Action(), "Save");
    EXPECT_NE(dialog->Changed, 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    // The failure is reported in a plain box saying the file "could not be written".
    EXPECT_TRUE(boxes.Shown()[0].prompt.contains("could not be written"));
    // Closing: save? yes; it fails again; close anyway? no: the editor stays open.
    caller->answers = {platform::vbYes};
    boxes.QueueAnswer(platform::vbNo);
    CloseWindow();
    EXPECT_TRUE(dialog->IsLoaded());
    // The same sequence, answered "yes" at the second box, closes the editor.
    caller->answers = {platform::vbYes};
    boxes.QueueAnswer(platform::vbYes);
    CloseWindow();
    EXPECT_FALSE(dialog->IsLoaded());
}

TEST_F(PropertyEditor, AClosedCallerGetsNoCallsAndThePlainBoxAsks)
{
    Open({"Window Width=5400"});
    Type(1, "6000");
    // The caller is unloaded while the editor stays open with an unapplied edit.
    caller->Unload();
    // With the caller gone, Apply makes no call on it.
    Press(0); // apply: nobody to apply to
    EXPECT_TRUE(caller->calls.isEmpty());
    boxes.QueueAnswer(platform::vbNo);
    CloseWindow();
    // The save question falls back to the plain message box, under the same title.
    EXPECT_TRUE(caller->boxes.isEmpty());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "Save Property");
}

TEST_F(PropertyEditor, TheGridTakesTheDesignedLayoutUnlessOneIsStored)
{
    // The window is built but not shown, so its grid carries the designed layout.
    dialog->EnsureWindow();
    EXPECT_EQ(grid().BackColor(), static_cast<qint32>(0x8000000E));
    EXPECT_EQ(grid().RowHeightMin(), 285);
    EXPECT_EQ(grid().Font().Name, "MS Sans Serif");
    // Unload and the deferred delete destroy the window, so the next EnsureWindow reads the layout
    // again.
    dialog->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A stored RowHeightMin of 100 replaces the designed 285 when the window is built again.
    platform::StoredLayout("frmProperties").Bag("grdProperty").WriteProperty("RowHeightMin", 100, 0);
    dialog->EnsureWindow();
    EXPECT_EQ(grid().RowHeightMin(), 100);
    // The designed property bag takes the grid's width as its _extentx.
    const platform::PropertyBag bag = entrytable::DesignedGridBag(8493);
    EXPECT_EQ(bag.ReadProperty("_extentx").toInt(), 8493);
    EXPECT_EQ(bag.ReadProperty("backcolorfixed").toInt(), static_cast<qint32>(0x8000000F));
}

TEST_F(PropertyEditor, AsAChildWindowItTakesWidePositionsAndTheNewFileModeOnlyShows)
{
    gPropertyTable = TableOf({"A=1"});
    // 40000 is past the range of a signed 16-bit number, and the editor must still land at 40000
    // plus half the caller's width.
    dialog->ShowPropertyMDIChild(caller.get(), 40000, 36000, "Property Almanorvique Central", 0);
    EntryTableWindow& w = *dialog->Window();
    EXPECT_FLOAT_EQ(w.Left(), 40000 + caller->Width() / 2); // past 16 bits
    EXPECT_FLOAT_EQ(w.Top(), 36000);
    EXPECT_EQ(w.Caption(), "Properties - Property Almanorvique Central");
    EXPECT_TRUE(grid().Enabled());
    // A new-file show: -1 and no name. The caption takes an empty name and the action becomes a
    // disabled "Save".
    dialog->ShowPropertyMDIChild(caller.get(), 0, 0, "", -1);
    EXPECT_EQ(w.Caption(), "Properties -  _");
    EXPECT_EQ(dialog->ActionButton().Caption(), "Save");
    EXPECT_FALSE(dialog->ActionButton().Enabled());
    // The grid is disabled, and NewFileMode records the mode.
    EXPECT_FALSE(grid().Enabled());
    EXPECT_NE(dialog->NewFileMode, 0);
}

TEST_F(PropertyEditor, SpareRowsStayBlankAndReachNoEntry)
{
    Open({"A=1", "B=2"});
    // Row 3 is a spare row beyond the two entries.
    Type(3, "typed");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Text committed in a spare row neither appends an entry nor touches entry 2.
    EXPECT_EQ(gPropertyTable.UBound(), 2);
    EXPECT_EQ(Value(2), "2");
    Click(3, 1);
    // Coming back to the spare row blanks it again, key column included.
    EXPECT_EQ(Cell(3, 1), ""); // blanked as it became current again
    EXPECT_EQ(Cell(3, 0), "");
}

TEST_F(PropertyEditor, AChangeMadeElsewhereIsOfferedWhenTheGridGetsTheFocus)
{
    Open({"A=1"});
    // The table is changed from outside the editor and flagged through SetPropertyChanged(-1).
    gPropertyTable[1].Value = "9";
    dialog->SetPropertyChanged(-1);
    caller->answers = {platform::vbYes};
    // The next focus on the grid asks through the caller whether to refresh; "yes" refills the
    // grid from the table.
    dialog->Grid_GotFocus();
    EXPECT_EQ(caller->boxes,
              QStringList{"Property Changed: Property has been changed, do you want to refresh with the new values?"});
    EXPECT_EQ(Cell(1, 1), "9");
    // The refresh counts as an edit, and the outside-change flag is cleared.
    EXPECT_NE(dialog->Changed, 0);
    EXPECT_EQ(dialog->ChangedElsewhere, 0);
    // With the flag cleared, a second focus asks nothing.
    dialog->Grid_GotFocus(); // asked once only
    EXPECT_EQ(caller->boxes.size(), 1);
}

TEST_F(PropertyEditor, OpenedFromAMonthWindowItIsAChildOfTheFrameAndSavesAStyle)
{
    // A frame of 15000 x 12000 with a caller as its child window, standing in for a month window.
    platform::MDIForm frame("frmMain");
    frame.Move(0, 0, 15000, 12000);
    frame.Show();
    auto child = std::make_unique<testsupport::DialogCaller>();
    frame.AddChild(*child);
    // The caller's frame pointer lets the editor find the frame it is to open in.
    child->frame = &frame;
    child->Show();
    // A month window's settings live in the styles folder, which must exist before the save.
    mduAlmanorvqueLib::gStylesFolder = Path("Styles/");
    QDir().mkpath(mduAlmanorvqueLib::gStylesFolder);
    gPropertyTable = TableOf({"Window Width=5400"});
    dialog->ShowPropertyMDIChild(child.get(), 100, 200, "March", 0);
    EntryTableWindow& w = *dialog->Window();
    ASSERT_NE(w.MDISubWindow(), nullptr);
    // The editor opens as a sub-window of the frame's client area.
    EXPECT_EQ(w.MDISubWindow()->mdiArea(), &frame.ClientArea());
    // The property file is the styles folder plus the name shown, with ".ini" appended.
    EXPECT_EQ(dialog->GetPropertyFile(), Path("Styles/March.ini"));
    // The first click applies and the second saves.
    dialog->cmdButton_Click(0);
    dialog->cmdButton_Click(0);
    EXPECT_EQ(ReadBytes(Path("Styles/March.ini")), "Window Width=5400\r\n");
    dialog->Unload();
    // Unload schedules the window's deletion; sending the deferred deletes runs it before the
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog->IsLoaded());
}

namespace {
// Builds a settings file with kMaxUBound + 11 lines, more than the property table can hold.
QByteArray TooLongFile()
{
    QByteArray bytes = "Window Width=5400\r\n";
    for (int i = 0; i < mduLib::PropertyTable::kMaxUBound + 10; ++i)
        bytes += "My Key " + QByteArray::number(i) + "=v\r\n";
    return bytes;
}
} // namespace

// The window's own settings file takes only what the editor changed, into the file as it
// is when "Save" is pressed: what another copy of the program saved meanwhile stays.
TEST_F(PropertyEditor, SaveWritesTheEditsIntoTheFileAsItIsNow)
{
    // The table is loaded from the file on disk, as a window's own settings would be.
    gIniFile = Path("Almanorvique.ini");
    testsupport::WriteBytes(gIniFile, "Window Width=5400\r\nClock Colour=Black,Black,Red\r\n");
    gPropertyTable.Create(1);
    ASSERT_TRUE(mduLib::LoadIniFile(gIniFile, gPropertyTable));
    dialog->ShowProperty(caller.get(), "Almanorvique");
    Activate();
    // The file changes after loading: another copy saved a new colour and added a key.
    testsupport::WriteBytes(gIniFile, "Window Width=5400\r\nClock Colour=Red,Black,Red\r\nAdded=1\r\n");
    Type(1, "6000");
    Press(0);
    Press(0);
    // Only the edited Width replaces its line; the other copy's colour and its added key stay.
    EXPECT_EQ(ReadBytes(gIniFile), "Window Width=6000\r\nClock Colour=Red,Black,Red\r\nAdded=1\r\n");
    // The defaults are edits of the window's file as well: saved, they reach it.
    caller->defaultIniFile = Path("default.ini");
    testsupport::WriteBytes(caller->defaultIniFile, "Window Width=4000\r\nClock Colour=Blue,Black,Red\r\n");
    // F5 replaces both entries with the defaults, and both replacements count as edits.
    QTest::keyClick(dialog->Window(), Qt::Key_F5);
    Press(0);
    Press(0);
    // Both default values reach the file, "Added" stays, and no box was shown along the way.
    EXPECT_EQ(ReadBytes(gIniFile), "Window Width=4000\r\nClock Colour=Blue,Black,Red\r\nAdded=1\r\n");
    EXPECT_TRUE(boxes.Shown().empty());
}

// A file the store cannot read whole is never cut short by "Save": it stays, the edits stay
// marked, and the user is told why.
TEST_F(PropertyEditor, SaveLeavesAFileItCannotReadWholeAndSaysWhy)
{
    // Files the store cannot read whole; reason is the text the report must contain.
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"over the line limit", TooLongFile(), "too long to read whole"},
        {"UTF-16 cut in a character", QByteArray("\xff\xfeW\0=\0", 6) + "5", "UTF-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the boxes lets each case count only its own report.
        boxes.Clear();
        Open({"Window Width=5400"});
        // The unreadable file is written after Open, so the table comes from Open and only the
        // save meets the file.
        testsupport::WriteBytes(gIniFile, c.file);
        Type(1, "6000");
        Press(0);
        Press(0);
        // The file is left byte for byte as it was.
        EXPECT_EQ(ReadBytes(gIniFile), c.file);
        EXPECT_EQ(Action(), "Save");
        EXPECT_NE(dialog->Changed, 0);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].prompt.contains(c.reason)) << boxes.Shown()[0].prompt.toStdString();
        // Clearing the change mark keeps the unload from asking to save.
        dialog->Changed = 0;
        dialog->Unload();
    }
}

TEST_F(PropertyEditor, AMonthWindowsStyleThatCannotBeReadWholeIsNotReplaced)
{
    platform::MDIForm frame("frmMain");
    frame.Move(0, 0, 15000, 12000);
    frame.Show();
    auto child = std::make_unique<testsupport::DialogCaller>();
    frame.AddChild(*child);
    child->frame = &frame;
    child->Show();
    mduAlmanorvqueLib::gStylesFolder = Path("Styles/");
    QDir().mkpath(mduAlmanorvqueLib::gStylesFolder);
    // The month window's style file is too long to read whole before the editor opens.
    testsupport::WriteBytes(Path("Styles/March.ini"), TooLongFile());
    gPropertyTable = TableOf({"Window Width=5400"});
    dialog->ShowPropertyMDIChild(child.get(), 100, 200, "March", 0);
    dialog->cmdButton_Click(0);
    dialog->cmdButton_Click(0);
    // The style is left as it was, and the reason is reported once.
    EXPECT_EQ(ReadBytes(Path("Styles/March.ini")), TooLongFile());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].prompt.contains("too long to read whole"));
    dialog->Changed = 0;
    dialog->Unload();
}

// "Apply" on a real calendar window: every setting of the table is applied.
class PropertyEditorOnCalendar : public testsupport::ProgramFolderTest {
protected:
    // A fixed clock keeps the calendar's dates the same on every run.
    platform::FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    // Answers any box the calendar or the editor shows, so no box waits for a user.
    platform::ScriptedMessageBox boxes_;
};

TEST_F(PropertyEditorOnCalendar, ApplyShowsAChosenPictureWhateverEditCameWithIt)
{
    // The shipped settings are copied in and the data folders set up, so the calendar has real
    // settings to load.
    CopyShippedData({"ini"});
    mduAlmanorvqueLib::SetupDataFolders();
    const QString picture = Path("My pictures/harbour.jpg");
    QDir().mkpath(Path("My pictures"));
    // A real image is saved, so a shown picture can be told apart from an empty one.
    QImage shot(64, 48, QImage::Format_RGB32);
    shot.fill(Qt::darkCyan);
    ASSERT_TRUE(shot.save(picture));
    const struct {
        const char* name;
        QStringList order; // the rows edited, in this order
    } cases[] = {
        {"picture, then width", {"Calendar Image Files", "Window Width"}},
        {"width, then picture", {"Window Width", "Calendar Image Files"}},
        {"picture alone", {"Calendar Image Files"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = std::make_unique<testsupport::TestCalendar>();
        w->ShowMe(0, QDate(2026, 3, 15));
        // Firing the timer finishes the calendar's start-up; the picture must not already be the
        // chosen one.
        w->Timer1.Fire();
        ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        ASSERT_NE(w->imgCalendar(0).Tag, picture);
        const float width = w->Width();
        // The menu opens the shared default editor over this calendar.
        w->PropertiesMenu_Click();
        frmProperties& editor = frmProperties::Default();
        ctlEditGrid& g = editor.grid();
        for (const QString& key : c.order) {
            qint32 row = 0;
            // Rows are found by their key text, since their positions depend on the shipped file.
            for (qint32 r = 1; r < g.Rows() && row == 0; ++r)
                if (g.TextMatrix(r, 0) == key)
                    row = r;
            ASSERT_GT(row, 0) << key.toStdString();
            // The cell is set directly and then committed, as a finished edit of the row would be.
            g.LetTextMatrix(row, 1, key == "Window Width" ? QString::number(width + 1500) : picture);
            editor.CommitRow(row);
        }
        // Apply must show the chosen picture whichever other row was edited with it, in either
        // order.
        editor.cmdButton_Click(0); // "Apply"
        EXPECT_EQ(w->imgCalendar(0).Tag, picture);
        EXPECT_FALSE(w->imgCalendar(0).GetPicture().IsEmpty());
        if (c.order.contains("Window Width")) {
            // When the width was edited, the calendar grows by the 1500 that was typed.
            EXPECT_FLOAT_EQ(w->Width(), width + 1500);
        }
        // The editor is unloaded without a question, and the calendar closed, before the next
        // case.
        editor.Changed = 0;
        editor.Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->CloseDown_Click();
    }
}

// exists creates the target first; answer is the caller's reply to the overwrite question; written
// is what the file holds after the click; asked says whether the question came.
TEST_F(PropertyEditor, ANewFileAsksBeforeItOverwritesAndNoKeepsTheFile)
{
    const struct {
        const char* name;
        bool exists;
        int answer;
        const char* written;
        bool asked;
    } cases[] = {
        {"exists, No", true, platform::vbNo, "Old=1\r\n", true},
        {"exists, Yes", true, platform::vbYes, "New=2\r\n", true},
        {"new", false, platform::vbNo, "New=2\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes to its own file name.
        const QString target = Path(QStringLiteral("settings %1.ini").arg(c.name));
        gIniFile = target;
        if (c.exists)
            testsupport::WriteBytes(target, "Old=1\r\n");
        gPropertyTable = TableOf({"New=2"});
        // -1 shows the editor in new-file mode, and the target is the global settings path.
        dialog->ShowPropertyMDIChild(caller.get(), 0, 0, "", -1);
        ASSERT_NE(dialog->NewFileMode, 0);
        ASSERT_EQ(dialog->GetPropertyFile(), target);
        caller->boxes.clear();
        caller->answers = {c.answer};
        // The click saves; an existing file is first asked about through the caller.
        dialog->cmdButton_Click(0);
        EXPECT_EQ(ReadBytes(target), c.written);
        EXPECT_EQ(caller->boxes, c.asked ? QStringList{"Property File Exists: " + target +
                                                       "\r\nexists, do you want to over write this file?"}
                                         : QStringList());
        // After a save the button offers "Launch" and the mode is cleared; after "No" it stays
        // "Save" and the mode stays -1.
        const bool saved = c.written == QByteArray("New=2\r\n");
        EXPECT_EQ(dialog->ActionButton().Caption(), saved ? "Launch" : "Save");
        EXPECT_EQ(dialog->NewFileMode, saved ? 0 : -1);
        dialog->Changed = 0;
        dialog->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Opened from a month window of the frame, over other month windows.
class PropertyEditorInTheFrame : public testsupport::CentralFixture<testsupport::TestFrame> {
protected:
    // A fixed date and scripted boxes and menus, so the frame's month windows open the same way on
    // every run.
    platform::FixedClock clock_{QDateTime(QDate(2026, 4, 15), QTime(10, 0))};
    platform::ScriptedMessageBox boxes_;
    platform::ScriptedMenus menus_;
};

TEST_F(PropertyEditorInTheFrame, ItStaysUsableAboveTheMonthWindowsUntilItCloses)
{
    testsupport::TestFrame& f = Start();
    f.activateWindow();
    // The frame must be the active window before the month windows open.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.DoToolbarButton(4); // 12 months
    // Firing each timer finishes each month window's start-up.
    for (int i = 1; i <= 12; ++i)
        static_cast<testsupport::TestCalendar*>(f.MonthCalendar(i))->Timer1.Fire();
    frmAlmanorvique* feb = f.MonthCalendar(2);
    static_cast<testsupport::TestCalendar*>(feb)->PropertiesMenu_Click();
    frmProperties& editor = frmProperties::Default();
    ASSERT_NE(editor.Window(), nullptr);
    EntryTableWindow& w = *editor.Window();
    QMdiSubWindow* sub = w.MDISubWindow();
    ASSERT_NE(sub, nullptr);
    QMdiArea& area = f.ClientArea();
    // True while the editor's sub-window is last in the stacking order, that is, drawn above all
    // others.
    auto onTop = [&] { return area.subWindowList(QMdiArea::StackingOrder).last() == sub; };
    // A month window that the editor covers in part.
    frmAlmanorvique* beneath = nullptr;
    // A month window that overlaps the editor without lying wholly inside it keeps a part of its
    // own under the pointer.
    for (int i = 1; i <= 12 && !beneath; ++i) {
        frmAlmanorvique* m = f.MonthCalendar(i);
        if (m != feb && m->MDISubWindow() && m->MDISubWindow()->geometry().intersects(sub->geometry()) &&
            !sub->geometry().contains(m->MDISubWindow()->geometry()))
            beneath = m;
    }
    ASSERT_NE(beneath, nullptr);
    EXPECT_TRUE(onTop());

    // The Orientation value, then its arrow: one press drops the list.
    ctlEditGrid& g = editor.grid();
    qint32 row = 0;
    for (qint32 r = 1; r < g.Rows() && row == 0; ++r)
        if (g.TextMatrix(r, 0) == "Orientation")
            row = r;
    ASSERT_GT(row, 0);
    // The row is scrolled into view first, so the click point falls on the cell.
    g.ctlGrid.ShowCell(row, 1);
    QTest::mouseClick(g.ctlGrid.viewport(), Qt::LeftButton, {}, testsupport::CellPoint(g, row, 1));
    ASSERT_TRUE(g.ctlCombo(1).Visible());
    EXPECT_TRUE(onTop());
    // No window of its own: on X a native child window would take the pointer's events
    // from the month windows' share of the frame and the month windows from it.
    EXPECT_FALSE(w.testAttribute(Qt::WA_NativeWindow));
    EXPECT_FALSE(sub->testAttribute(Qt::WA_NativeWindow));
    QComboBox* combo = g.ctlCombo(1).Widget();
    // A press 5 pixels inside the combo's right edge hits its arrow, and that one press drops the
    // list.
    QTest::mousePress(combo, Qt::LeftButton, {}, QPoint(combo->width() - 5, combo->height() / 2));
    EXPECT_TRUE(combo->view()->isVisible());
    EXPECT_TRUE(onTop());
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    // The offscreen desktop leaves the closed list the active window: the frame takes it back
    // as a real desktop gives it back.
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &f; }));

    // The pointer over a month window's own part gives that window the focus; the editor
    // stays above it.
    QWidget* monthForm = beneath;
    const QRect shared = monthForm->rect();
    // Moving the pointer over the uncovered part activates that month window, while the editor
    // stays drawn above it.
    QTest::mouseMove(monthForm, shared.topLeft() + QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(area.activeSubWindow(), beneath->MDISubWindow());
    EXPECT_TRUE(onTop());
    // And a click on the editor still edits there.
    QTest::mouseClick(g.ctlGrid.viewport(), Qt::LeftButton, {}, testsupport::CellPoint(g, 1, 1));
    EXPECT_EQ(area.activeSubWindow(), sub);
    EXPECT_TRUE(g.EditOpen());
    editor.Changed = 0;
    editor.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The date manager opened from the month window stays above the month windows too.
    static_cast<testsupport::TestCalendar*>(feb)->ApplySetting("Date Manager", "", "");
    frmDateManager& manager = frmDateManager::Default();
    ASSERT_NE(manager.Window(), nullptr);
    QMdiSubWindow* managerSub = manager.Window()->MDISubWindow();
    ASSERT_NE(managerSub, nullptr);
    // The pointer visits every month window, and the manager stays last in the stacking order each
    // time.
    for (int i = 1; i <= 12; ++i) {
        QTest::mouseMove(f.MonthCalendar(i), QPoint(5, 5));
        QApplication::processEvents();
        EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).last(), managerSub) << i;
    }
    manager.Changed = 0;
    manager.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(PropertyEditor, APastedLineBreakBecomesABlank)
{
    // A setting is one line of its file and is read on one line: a break is a blank.
    for (const QString pasted : {"line1\nline2", "line1\r\nline2", "line1\rline2"}) {
        SCOPED_TRACE(QString(pasted).replace("\r", "\\r").replace("\n", "\\n").toStdString());
        // The previous case's saved file is removed, so each save starts without it.
        QFile::remove(Path("Almanorvique.ini"));
        Open({"Start Message=Hello", "Window Width=5400"});
        Paste(1, pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(Cell(1, 1), "line1 line2");
        EXPECT_EQ(Value(1), "line1 line2");
        Press(0);
        Press(0);
        // The stored line holds the blank, so the setting stays on one line of its file.
        EXPECT_EQ(ReadBytes(gIniFile), "Start Message=line1 line2\r\nWindow Width=5400\r\n");
    }
}

TEST_F(PropertyEditor, AValueOnlyVisitedKeepsItsKeptLineBreak)
{
    // U+2028 is a line separator inside the value, not one of the breaks that paste turns into a
    // blank.
    Open({QString::fromUtf8("Start Message=one\u2028two"), "Window Width=5400"});
    Click(1, 1);
    Click(2, 1);
    Press(0);
    Press(0);
    // The value was only visited, never typed into, so the separator is written back unchanged.
    EXPECT_EQ(ReadBytes(gIniFile), QByteArray("Start Message=one\u2028two\r\nWindow Width=5400\r\n"));
}

TEST_F(PropertyEditor, TheKeyColumnStandsClearOfTheLineAbove)
{
    // Its alignment is the stored layout's (top), the value column's centred: in a row of
    // the standard height both texts stand at about the same height, clear of the line above.
    Open({"Window Width=5400", "Window Height=7800"});
    // The viewport is grabbed as an image, and cell positions in twips are turned into pixels
    // relative to it.
    const QImage shot = grid().ctlGrid.viewport()->grab().toImage();
    const QPoint corner = grid().ctlGrid.viewport()->geometry().topLeft();
    // The first row of ink in a cell, counted from the cell's top edge (row 2: no focus frame).
    auto inkTop = [&](qint32 col) {
        const int top = platform::TwipsToPixelsY(grid().ctlGrid.RowPos(2)) - corner.y();
        const int left = platform::TwipsToPixelsX(grid().ctlGrid.ColPos(col)) - corner.x();
        const int height = platform::TwipsToPixelsY(grid().RowHeight(2));
        for (int y = top; y < top + height - 1; ++y)
            for (int x = left + 1; x < left + platform::TwipsToPixelsX(grid().ColWidth(col)) - 1; ++x)
                if (qGray(shot.pixel(x, y)) < 128)
                    return y - top;
        return -1;
    };
    const int key = inkTop(0), value = inkTop(1);
    ASSERT_GE(value, 0);
    // The key text stands within one pixel of the value text's height.
    EXPECT_NEAR(key, value, 1);
}

// Both dialogs of a month window open at its place where they fit in the frame's visible
// client area, and are pulled into it where they do not (a window of the right column).
TEST_F(PropertyEditorInTheFrame, BothDialogsOpenInsideTheFramesVisibleArea)
{
    testsupport::TestFrame& f = Start();
    // Toolbar button 4 opens the twelve month windows, and the timers finish their start-up.
    f.DoToolbarButton(4); // 12 months: March stands in the right column
    for (int i = 1; i <= 12; ++i)
        static_cast<testsupport::TestCalendar*>(f.MonthCalendar(i))->Timer1.Fire();
    // The viewport is the part of the frame's client area that can actually be seen.
    const QRect visible = f.ClientArea().viewport()->rect();
    const struct {
        const char* what;
        int month;
        // fits says whether the window's own place lies wholly inside the client area.
        bool properties; // else the date manager
        bool fits;
    } cases[] = {
        {"properties of January", 1, true, true},
        {"properties of March", 3, true, false},
        {"date manager of January", 1, false, true},
        {"date manager of March", 3, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* cal = static_cast<testsupport::TestCalendar*>(f.MonthCalendar(c.month));
        EntryTableDialog* dialog = nullptr;
        if (c.properties) {
            cal->PropertiesMenu_Click();
            dialog = &frmProperties::Default();
        } else {
            cal->ApplySetting("Date Manager", "", "");
            dialog = &frmDateManager::Default();
        }
        ASSERT_NE(dialog->Window(), nullptr);
        EntryTableWindow& w = *dialog->Window();
        ASSERT_NE(w.MDISubWindow(), nullptr);
        // Where the window's Left and Top put it: its left edge on the window's middle.
        const QRectF there(cal->Left() + cal->Width() / 2, cal->Top(), c.properties ? 6000 : 4755,
                           c.properties ? 8000 : 6165);
        // January's place fits, and March's in the right column does not.
        ASSERT_EQ(QRectF(0, 0, f.ClientWidth(), f.ClientHeight()).contains(there), c.fits);
        if (c.fits) {
            // Where it fits, the dialog takes exactly its asked-for place.
            EXPECT_EQ(QRectF(w.Left(), w.Top(), w.Width(), w.Height()), there);
        }
        // In every case the sub-window ends up inside the visible area.
        EXPECT_TRUE(visible.contains(w.MDISubWindow()->geometry()))
            << w.MDISubWindow()->geometry().x() << "," << w.MDISubWindow()->geometry().y() << " in " << visible.width()
            << "x" << visible.height();
        dialog->Changed = 0;
        dialog->Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Shown again from March while open from January: moved in as well, and still no
    // window of its own.
    static_cast<testsupport::TestCalendar*>(f.MonthCalendar(1))->PropertiesMenu_Click();
    // Shown again from March while still open from January: the open editor is moved and pulled
    // into the visible area.
    static_cast<testsupport::TestCalendar*>(f.MonthCalendar(3))->PropertiesMenu_Click();
    frmProperties& editor = frmProperties::Default();
    EXPECT_TRUE(visible.contains(editor.Window()->MDISubWindow()->geometry()));
    // Moving it does not give the editor a native window of its own.
    EXPECT_FALSE(editor.Window()->testAttribute(Qt::WA_NativeWindow));
    editor.Changed = 0;
    editor.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
