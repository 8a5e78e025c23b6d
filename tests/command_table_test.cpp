// The calendar's command dispatcher, its pictures and its style files, driven as the
// menus and the settings replay drive them.
#include "calendar/commands_state.h"
#include "calendar/menus_state.h"
#include "core/app_identity.h"
#include "core/colour_names.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/desktop_settings.h"
#include "core/settings_store.h"
#include "support/scratch_program_folder.h"
#include "support/test_folders.h"
#include "system/clock.h"
#include "system/file_read.h"
#include "system/message_box.h"
#include "system/program_end.h"
#include "tests/support/test_calendar.h"
#include "ui/common_dialog.h"
#include "ui/menu_fillers.h"
#include "ui/twips.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <algorithm>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using namespace mduAlmanorvqueLib;
using platform::CommonDialog;
using testsupport::ReadBytes;
using testsupport::TestCalendar;
using testsupport::WriteBytes;

namespace {
// Flattens a table into one "Section:Key=Value" string per entry, walking indexes 1 through UBound
// inclusive, so that whole tables can be compared with a single equality. A table that was never
// created gives an empty list instead of being indexed.
QStringList Entries(const mduLib::PropertyTable& t)
{
    QStringList out;
    if (!t.IsCreated())
        return out;
    for (int i = 1; i <= t.UBound(); ++i)
        out << t[i].Section + ":" + t[i].Key + "=" + t[i].Value;
    return out;
}
} // namespace

// Each test gets its own calendar folders from the base fixture. Common dialogs and program ends
// are routed here, so that no real dialog opens and no real exit happens while a test runs.
struct CommandTable : public testsupport::CalendarFolderTest {
protected:
    void SetUp() override
    {
        CalendarFolderTest::SetUp();
        // The ended flag is cleared before the test and again after it, so a program end seen in
        // one test cannot carry into the next.
        platform::ResetProgramEnded();
        // An empty handler means any path that ends the program runs nothing here, and the test
        // process goes on.
        platform::SetEndProgramHandler([] {});
        // Every common dialog is counted in dialogs_ and answered by answer_. With answer_ unset
        // the runner returns false, which the tests treat as the user cancelling.
        CommonDialog::SetRunner([this](CommonDialog::Kind kind, CommonDialog& d) {
            ++dialogs_;
            return answer_ ? answer_(kind, d) : false;
        });
    }
    // Undoes SetUp before the base teardown. The runner lambda captures this, so it must be
    // cleared before the fixture is gone.
    void TearDown() override
    {
        CommonDialog::SetRunner(nullptr);
        platform::SetEndProgramHandler(nullptr);
        platform::ResetProgramEnded();
        CalendarFolderTest::TearDown();
    }
    // A window through its full load, running.
    std::unique_ptr<TestCalendar> Running(QDate start = QDate(2026, 3, 15))
    {
        // ShowMe alone leaves the window part-way through its load. Firing Timer1 once finishes
        // the full load. The default start of 15 March 2026 is the same day as clock_, so "today"
        // and the shown month agree.
        auto w = std::make_unique<TestCalendar>();
        w->ShowMe(0, start);
        w->Timer1.Fire();
        // EXPECT rather than ASSERT, so the window is still returned and the caller's checks still
        // run if the state is wrong.
        EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        return w;
    }
    // A small picture file in the images folder; "broken" ones only look like pictures.
    QString Picture(const QString& name, QColor colour = Qt::darkGreen)
    {
        // Pictures always go under gImagesFolder, the folder the calendar's picture menus list.
        // The path is returned even when the save failed, so the EXPECT below reports that
        // failure.
        const QString path = gImagesFolder + name;
        // A name starting with "broken" gets a few text bytes under a picture extension. A reader
        // that goes by extension takes it for a picture, but it cannot be decoded.
        if (name.startsWith(QLatin1String("broken")))
            WriteBytes(path, "not a picture");
        else
            EXPECT_TRUE([&] {
                QImage img(40, 30, QImage::Format_RGB32);
                img.fill(colour);
                // QImage::save picks the format from the file suffix, so "x.bmp", "x.jpg" and
                // "x.png" each get a real file of that kind.
                return img.save(path);
            }());
        return path;
    }
    // The tester's country folder, which holds the settings file Almanorvique.ini that later tests
    // read back byte for byte.
    QString Country(const QString& f = {}) const { return Path("tester/United Kingdom/" + f); }

    // Fixed at 10:00 on 15 March 2026, so "today", "Current Year" and "Go to Today" resolve to
    // that date in every test.
    platform::FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    // Records each message box the calendar shows. Tests call Clear() before the step they check
    // and then read Shown().
    platform::ScriptedMessageBox boxes_;
    // How many common dialogs opened. Tests that expect none, or exactly one, read this count.
    int dialogs_ = 0;
    // Answers a dialog by filling its fields and returning true. An unset function is a cancel.
    std::function<bool(CommonDialog::Kind, CommonDialog&)> answer_;
};

TEST_F(CommandTable, ShowCurrentPicturesTakesTheFirstDatePictureIntoItsOwnSlotOnly)
{
    // "missing" names a file that is never written, unlike the others, which Picture creates.
    const QString image = Picture("image.bmp"), page = Picture("page.bmp"), yearDay = Picture("yearday.bmp"),
                  personalDay = Picture("personalday.bmp"), month = Picture("month.jpg"), year = Picture("year.bmp"),
                  broken = Picture("broken.jpg"), missing = gImagesFolder + "missing.bmp";
    // For each case, the pictures put under today's date in the year table and in the personal
    // dates, plus the month's and the year's pictures, are listed; an empty string means none is
    // set. The case then gives the Tag each of slots 0 and 1 must end with. Slot 0 takes the first
    // one that exists and decodes, in that order, falling back to the settings' picture.
    const struct Case {
        const char* what;
        QString yearToday, personalToday, month, year;
        const char* orientation;
        QString slot0, slot1;
    } cases[] = {
        {"settings only", "", "", "", "", "Portrait Top", image, page},
        {"today in the year table", yearDay, personalDay, month, year, "Portrait Top", yearDay, page},
        {"today in the personal dates", "", personalDay, month, year, "Portrait Top", personalDay, page},
        {"the month's picture keeps the page", "", "", month, year, "Portrait Top", month, page},
        {"the year's picture", "", "", "", year, "Landscape Left", year, page},
        {"a missing month picture is passed over", "", "", missing, year, "Portrait Top", year, page},
        {"an undecodable one too", "", "", broken, "", "Portrait Top", image, page},
        {"under Center the page slot takes it", "", "", month, "", "Center", image, month},
    };
    // One window serves every case, so each pass first clears both slots and both date tables.
    // Otherwise a picture left by one case would be kept.
    auto w = Running();
    for (const Case& c : cases) {
        for (int slot : {0, 1}) {
            w->imgCalendar(slot).SetPicture(platform::Picture());
            w->imgCalendar(slot).Tag.clear();
        }
        // Both tables are recreated with Create(1), so no key of the previous case is left.
        w->YearDates().Create(1);
        gPersonalDates.Create(1);
        // Only non-empty values are written, under the "Image" section. A case's empty string
        // therefore leaves the key absent rather than present and empty.
        auto put = [](const QString& key, const QString& v, mduLib::PropertyTable& t) {
            if (!v.isEmpty())
                mduLib::SetValue(key, v, t, "Image");
        };
        // "15/03" is today, the clock's 15 March, as day/month.
        put("15/03", c.yearToday, w->YearDates());
        put("15/03", c.personalToday, gPersonalDates);
        // The month's and the year's picture keys are asked of the window itself, so the test
        // follows whatever keys the calendar derives for the shown month and year.
        put(w->GetMonthImageKey(), c.month, gPersonalDates);
        put(w->GetYearImageKey(), c.year, gPersonalDates);
        // The orientation and the two settings pictures are set afresh each case. The "Center"
        // case shows the orientation moving the month's picture into the page slot, leaving slot 0
        // on the settings picture.
        mduLib::SetProp("Orientation", c.orientation, w->Properties());
        mduLib::SetProp("Calendar Image Files", image, w->Properties());
        mduLib::SetProp("Calendar Background Files", page, w->Properties());
        w->ShowCurrentPictures();
        EXPECT_EQ(w->imgCalendar(0).Tag, c.slot0) << c.what;
        EXPECT_EQ(w->imgCalendar(1).Tag, c.slot1) << c.what;
        // A slot's Tag is empty exactly when its picture is empty. No case may leave a name
        // recorded for a picture that is not shown, or a picture shown without its name.
        for (int slot : {0, 1})
            EXPECT_EQ(w->imgCalendar(slot).GetPicture().IsEmpty(), w->imgCalendar(slot).Tag.isEmpty()) << c.what;
    }
}

TEST_F(CommandTable, ASlotRecordsOnlyWhatItShows)
{
    auto w = Running();
    // "None" and "none" differ only in case. The calendar treats only the exact "None" as a
    // choice; the lower-case one is taken as a file name.
    QString good = Picture("good.bmp"), broken = Picture("broken.gif"), none = "None", lower = "none";
    EXPECT_TRUE(w->LoadCalendarPicture(good, 0, true));
    // The picture's handle is kept so the second load of the same file can be shown to keep that
    // very picture.
    const quint32 handle = w->imgCalendar(0).GetPicture().Handle();
    EXPECT_TRUE(w->LoadCalendarPicture(good, 0, true)); // the same file is not loaded again
    EXPECT_EQ(w->imgCalendar(0).GetPicture().Handle(), handle);

    // Loading an undecodable file empties the slot and its Tag, even though a good picture was
    // shown before.
    EXPECT_FALSE(w->LoadCalendarPicture(broken, 0, false)); // undecodable: slot and Tag empty
    EXPECT_TRUE(w->imgCalendar(0).GetPicture().IsEmpty());
    EXPECT_EQ(w->imgCalendar(0).Tag, "");

    // A good picture is loaded again so the "None" step starts from a shown picture.
    EXPECT_TRUE(w->LoadCalendarPicture(good, 0, true));
    EXPECT_FALSE(w->LoadCalendarPicture(none, 0, false)); // still shown, no longer recorded
    EXPECT_FALSE(w->imgCalendar(0).GetPicture().IsEmpty());
    // After "none" both picture and record are gone, unlike "None" above.
    EXPECT_FALSE(w->LoadCalendarPicture(lower, 0, false)); // a file name that does not exist
    EXPECT_TRUE(w->imgCalendar(0).GetPicture().IsEmpty());
}

namespace {
// A tiny GIF (one white pixel) and a BMP of a few bytes whose header claims 8000 x 8000
// pixels: more than the image reader decodes.
QByteArray OnePixelGif()
{
    static const unsigned char gif[] = {'G',  'I', 'F', '8', '9',  'a',  1, 0, 1, 0,    0x80, 0, 0,    0xff, 0xff,
                                        0xff, 0,   0,   0,   0x21, 0xf9, 4, 1, 0, 0,    0,    0, 0x2c, 0,    0,
                                        0,    0,   1,   0,   1,    0,    0, 2, 2, 0x44, 1,    0, 0x3b};
    return QByteArray(reinterpret_cast<const char*>(gif), sizeof gif);
}
QByteArray BmpClaiming8000By8000()
{
    // A real 2 x 2 BMP is written into memory through a QBuffer, so every header field is valid
    // before the size fields are changed.
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    QImage(2, 2, QImage::Format_RGB888).save(&buffer, "BMP");
    // 8000 x 8000 is 64,000,000 pixels. The message of the test below must name the size as "8000
    // x 8000 pixels".
    const qint32 side = 8000;
    // Offsets 18 and 22 are the 32-bit width and height fields that follow the 14-byte file header
    // and the 4-byte info header size.
    for (int offset : {18, 22}) // width and height in the info header
        std::memcpy(bmp.data() + offset, &side, sizeof side);
    return bmp;
}
} // namespace

TEST_F(CommandTable, APictureIsRecordedOnlyWhenItDecodesAndAFailureIsSaid)
{
    // The GIF and the oversized BMP are written as raw bytes, because Picture only makes plain
    // images or "broken" text.
    WriteBytes(gImagesFolder + "shown.gif", OnePixelGif());
    WriteBytes(gImagesFolder + "huge.bmp", BmpClaiming8000By8000());
    // shown: whether the load must succeed and be recorded. said: a piece of the message when it
    // does not; nullptr when no box may appear.
    struct Case {
        QString file;
        bool shown;
        const char* said; // in the message when it is not shown; nullptr: nothing said
    };
    // Each kind the calendar takes is listed once. A PNG is a valid picture yet refused without a
    // word, and a missing file is passed over silently too.
    std::vector<Case> cases = {
        {Picture("shown.bmp"), true, nullptr},
        {gImagesFolder + "shown.gif", true, nullptr},
        {Picture("shown.jpg"), true, nullptr},
        {Picture("shown.png"), false, nullptr}, // not a picture kind the calendar takes
        {gImagesFolder + "missing.jpg", false, nullptr},
        {Picture("broken.jpg"), false, "not a picture"},
        {gImagesFolder + "huge.bmp", false, "8000 x 8000 pixels"},
    };
    // What is no file, or too large a file, under a picture's name: refused before it is
    // read (a pipe would hold the window for good) and said.
    int n = 0;
    // Each maker turns a name into something that is not a plain, readable picture file, judged
    // against the picture size bound. Its why text must appear in the box.
    for (const auto& c : testsupport::NotReadableFiles()) {
        // The names no1.jpg, no2.jpg and so on keep each maker's file apart.
        const QString file = gImagesFolder + QString("no%1.jpg").arg(++n);
        c.make(file, platform::kPictureFileBound);
        cases.push_back({file, false, c.why});
    }
    // Each case gets a fresh window, because the box for a failing file is said once per run. A
    // window reused from the previous case would already have said it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        boxes_.Clear();
        // The window's own full load has run before boxes_ is cleared again below, so only the
        // loads in this loop are counted.
        auto w = Running();
        // Slot 2, the window backdrop, is loaded too, so every slot is held to the same rule on
        // what it records.
        for (int slot : {0, 1, 2}) {
            // The call gets its own copy of the name, leaving c.file unchanged for the checks that
            // follow.
            QString file = c.file;
            boxes_.Clear();
            EXPECT_EQ(w->LoadCalendarPicture(file, slot, true), c.shown);
            EXPECT_EQ(w->imgCalendar(slot).Tag, c.shown ? c.file : QString());
            EXPECT_EQ(w->imgCalendar(slot).GetPicture().IsEmpty(), !c.shown);
            // Said once in a run, not at each load of the file.
            ASSERT_EQ(boxes_.Shown().size(), c.said && slot == 0 ? 1u : 0u);
            if (!boxes_.Shown().empty()) {
                EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(c.file));
                EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(c.said)) << boxes_.Shown()[0].prompt.toStdString();
            }
        }
        // Read straight, the file gives an empty picture exactly when the calendar refused it,
        // with one exception. For shown.png, shown is false but the file decodes, so IsEmpty must
        // be false.
        EXPECT_EQ(platform::Picture::FromFile(c.file).IsEmpty(), !c.shown && !c.file.endsWith(".png"));
    }
}

// A picture of the settings that fails at the start is said over the window, once it is
// shown, not before it in a corner of the screen; one chosen later is said at once.
TEST_F(CommandTable, APictureThatFailsAtTheStartIsSaidOnceTheWindowShows)
{
    const QString broken = Picture("broken.jpg");
    // The window is made by hand rather than through Running, so the box handler can be installed
    // before its load begins.
    auto w = std::make_unique<TestCalendar>();
    std::vector<bool> windowShownWhenSaid;
    // Every box must name the broken file and be owned by this window. The window's visibility at
    // each box is recorded.
    platform::SetMessageBoxHandler([&](const platform::MessageBoxRequest& r) {
        EXPECT_TRUE(r.prompt.contains("broken.")) << r.prompt.toStdString();
        EXPECT_EQ(r.owner, w.get());
        windowShownWhenSaid.push_back(w->isVisible());
        return platform::vbOK;
    });
    w->ShowMe(0, QDate(2026, 3, 15));
    // The setting is changed after ShowMe but before Timer1 fires, so the full load is what finds
    // the broken picture.
    mduLib::SetProp("Calendar Image Files", broken, w->Properties());
    ASSERT_FALSE(w->isVisible()); // a window of its own is shown by its full load
    w->Timer1.Fire();
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    // Exactly one box came during the load, and the window was already visible when it showed.
    EXPECT_EQ(windowShownWhenSaid, std::vector<bool>{true});

    QString other = Picture("broken.gif");
    // Once the window is running, a broken picture chosen for slot 1 is said at once, again over
    // the visible window.
    w->LoadCalendarPicture(other, 1, true);
    EXPECT_EQ(windowShownWhenSaid, (std::vector<bool>{true, true}));
    // The handler captures w and a local vector by reference, so it is removed before they go out
    // of scope.
    platform::SetMessageBoxHandler(nullptr);
}

TEST_F(CommandTable, EachCommandStoresAndAppliesWhatItsRowSays)
{
    using W = TestCalendar;
    const QString pic = Picture("chosen.bmp");
    // The whole stored value, which as the checks below show is the current choice followed by the
    // choices its menu offers. For example, "Maximized,Normal,Minimized,Maximized".
    auto prop = [](W& w, const char* key) { return mduLib::GetValue(key, w.Properties()); };
    // The month label's Tag is set to the date and MoveMonth(0) is run, so a command starts from
    // that shown date rather than today.
    auto show = [](W& w, QDate d) {
        w.lblMonth.Tag = conv::DateText(d);
        w.MoveMonth(0);
    };
    // name, value and context go to ApplySetting as they stand. before prepares the window, and
    // check judges it afterwards. A null check means the settings table must come out unchanged.
    const struct Case {
        const char* name;
        QString value, context;
        std::function<void(W&)> before, check;
    } cases[] = {
        {"Window States", "Maximized", "", nullptr,
         [&](W& w) {
             // Only the first item changes: the stored "Normal,Normal,Minimized,Maximized" becomes
             // "Maximized,Normal,Minimized,Maximized", and the list of choices is kept.
             EXPECT_EQ(prop(w, "Window States"), "Maximized,Normal,Minimized,Maximized");
             EXPECT_EQ(w.WindowState(), platform::vbMaximized);
             EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
             // Going back to Normal changes the window state. Whether the on-top flag survives is
             // left to the Maximized test below.
             w.ApplySetting("Window States", "Normal", "");
             EXPECT_EQ(w.WindowState(), platform::vbNormal);
         }},
        {"window states", "Maximized", "", nullptr,
         [&](W& w) {
             // The lower-case name matches no row, so both the stored value and the window state
             // stay as they were.
             EXPECT_EQ(prop(w, "Window States"), "Normal,Normal,Minimized,Maximized");
             EXPECT_EQ(w.WindowState(), platform::vbNormal);
         }},
        {"Orientation", "Center", "", nullptr,
         [&](W& w) {
             EXPECT_EQ(prop(w, "Orientation"), "Center,Portrait Top,Portrait Bottom,Landscape Left,"
                                               "Landscape Right,Center");
         }},
        {"March Colour", "Default", "",
         [&](W& w) {
             // The month is given its own colour in the personal dates, and the general month
             // colour is set to Blue.
             mduLib::SetValue("March Colour", "Red", gPersonalDates);
             mduLib::SetProp("Month Colour", "Blue", w.Properties());
         },
         [&](W& w) {
             // "Default" removes the month's own entry, and the month label falls back to the
             // general Month Colour.
             EXPECT_EQ(mduLib::GetValue("March Colour", gPersonalDates), "");
             EXPECT_EQ(w.lblMonth.ForeColor(), mduUILib::ColourFromName(QString("Blue")));
         }},
        {"Month", "3", "", [&](W& w) { show(w, QDate(2024, 12, 10)); },
         [&](W& w) { EXPECT_EQ(w.DisplayedDate(), QDate(2024, 3, 10)); }},
        {"Year", "Current Year", "", [&](W& w) { show(w, QDate(2031, 7, 1)); },
         [&](W& w) { EXPECT_EQ(w.DisplayedDate(), QDate(2026, 7, 1)); }},
        {"Go to Today", "", "", [&](W& w) { show(w, QDate(2024, 1, 1)); },
         [&](W& w) { EXPECT_EQ(w.DisplayedDate(), QDate(2026, 3, 15)); }},
        {"Clock Auto Position", "Yes", "", nullptr,
         [&](W& w) {
             // Automatic positioning is stored as -1 for both coordinates of the clock.
             EXPECT_EQ(mduLib::GetProp("Clock Left", w.Properties()), "-1");
             EXPECT_EQ(mduLib::GetProp("Clock Top", w.Properties()), "-1");
         }},
        {"Calendar Image Files", pic, "", nullptr,
         [&](W& w) {
             EXPECT_EQ(prop(w, "Calendar Image Files"), pic);
             EXPECT_EQ(w.imgCalendar(0).Tag, pic);
         }},
        {"Calendar Background Files", "None", "", nullptr,
         [&](W& w) {
             // "None" is stored as the value itself, and the page slot is emptied.
             EXPECT_EQ(prop(w, "Calendar Background Files"), "None");
             EXPECT_TRUE(w.imgCalendar(1).GetPicture().IsEmpty());
         }},
        {"Window Background Files", pic, "", nullptr, [&](W& w) { EXPECT_EQ(w.imgCalendar(2).Tag, pic); }},
        {"Window Background Colours", "Blue", "", nullptr,
         [&](W& w) {
             // The colour is applied to the window and put in front of its stored choices. All
             // three picture slots stay visible under a plain colour.
             EXPECT_EQ(w.BackColor(), mduUILib::ColourFromName(QString("Blue")));
             EXPECT_TRUE(prop(w, "Window Background Colours").startsWith("Blue,Black"));
             for (int i = 0; i <= 2; ++i)
                 EXPECT_TRUE(w.imgCalendar(i).Visible());
         }},
        {"Window Background Colours", "Transparent", "",
         [&](W& w) { mduLib::SetProp("Window Title Bar", "No", w.Properties()); },
         [&](W& w) {
             // The numeric back colour 0xFFFFFF is white.
             EXPECT_EQ(w.BackColor(), 0xFFFFFF);
             const platform::Image& handle = w.imgCalendar(2);
             EXPECT_TRUE(handle.Visible());
             EXPECT_FALSE(handle.GetPicture().IsEmpty());
             // The backdrop slot shrinks to a handle one twentieth of the window's width, at most
             // 300. For a window 4000 wide it is 200 wide, and its left edge is 4000 - 2 * 200 =
             // 3600.
             EXPECT_FLOAT_EQ(handle.Width(), std::min(w.Width() / 20, 300.0f));
             EXPECT_FLOAT_EQ(handle.Left(), w.Width() - 2 * handle.Width());
             // The picture and page slots are hidden in a transparent window.
             EXPECT_FALSE(w.imgCalendar(0).Visible());
             EXPECT_FALSE(w.imgCalendar(1).Visible());
         }},
        {"Set Date Image", pic, conv::DateText(QDate(2026, 3, 15)), nullptr,
         [&](W& w) {
             EXPECT_EQ(mduLib::GetValue("15/03", gPersonalDates, "Image"), pic);
             EXPECT_EQ(w.imgCalendar(0).Tag, pic);
         }},
        {"Reset Calendar Position", "Auto Size", "",
         [&](W& w) {
             // All four grid positions are set to 500 through SetValue, so the check can tell
             // which of them the command resets.
             for (const char* k : {"Calendar Top", "Calendar Left", "Calendar Width", "Calendar Height"})
                 mduLib::SetValue(k, "500", w.Properties());
         },
         [&](W& w) {
             // "Auto Size" resets width and height to -1 but keeps the top and left the user
             // chose.
             EXPECT_EQ(prop(w, "Calendar Top"), "500");
             EXPECT_EQ(prop(w, "Calendar Left"), "500");
             EXPECT_EQ(prop(w, "Calendar Width"), "-1");
             EXPECT_EQ(prop(w, "Calendar Height"), "-1");
         }},
        {"Auto Calendar Image Position", "Auto Position and Size", "",
         [&](W& w) { mduLib::SetValue("Calendar Image Width", "900", w.Properties()); },
         [&](W& w) { EXPECT_EQ(prop(w, "Calendar Image Width"), "-1"); }},
        {"Hide Clock", "", "", nullptr,
         [&](W& w) {
             // The clock's stored choice becomes "No" ahead of its "Yes,No" choices, and the clock
             // label is hidden.
             EXPECT_EQ(prop(w, "Show Clock"), "No,Yes,No");
             EXPECT_FALSE(w.lblClock.Visible());
         }},
        {"Enable", "No", "", nullptr, [&](W& w) { EXPECT_FALSE(w.isEnabled()); }},
        {"Use This Font As Default", "Arial,12,True,False,255,False,False", "", nullptr,
         [&](W& w) { EXPECT_EQ(prop(w, "Default Date Format"), "Arial,12,True,False,255,False,False"); }},
        {"Sat Column Colour", "Red", "", nullptr,
         [&](W& w) {
             EXPECT_EQ(prop(w, "Sat Column Colour"), "Red");
             int saturdays = 0;
             // Cells 8 to 49 are the six weeks of day cells, 42 in all; cells 1 to 7 are the
             // weekday headings. A cell whose Tag is no date is skipped.
             for (int i = 8; i <= 49; ++i) {
                 const auto d = conv::DateFromText(w.lblDate(i).Tag);
                 if (d && d->dayOfWeek() == Qt::Saturday) {
                     ++saturdays;
                     EXPECT_EQ(w.lblDate(i).ForeColor(), 255) << w.lblDate(i).Tag.toStdString();
                 }
             }
             // Requiring at least five Saturdays keeps the check from passing by finding none.
             EXPECT_GE(saturdays, 5);
         }},
        {"Set Activity", "x", "", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " = " + c.value.toStdString());
        // A fresh window per case, so no case sees a window state, colour or picture left by
        // another.
        auto w = Running();
        if (c.before)
            c.before(*w);
        const QStringList before = Entries(w->Properties());
        w->ApplySetting(c.name, c.value, c.context);
        if (c.check)
            c.check(*w);
        else
            EXPECT_EQ(Entries(w->Properties()), before);
        // No command here may open a common dialog or a message box, since every value is given in
        // full.
        EXPECT_EQ(dialogs_, 0);
        EXPECT_TRUE(boxes_.Shown().empty());
    }
}

namespace {
// The calendar with what the check of the command table reads besides: the table's names
// and the window menu's setting entries.
struct TableCheckedCalendar : TestCalendar {
    using frmAlmanorvique::CommandNames;
    using frmAlmanorvique::MenuCaption;
    using frmAlmanorvique::RunsCommand;
    using frmAlmanorvique::SettingMenus;
};
} // namespace

// An entry whose command row is missing does nothing when it is chosen. Every entry the
// window's menus offer as they really open runs a command of the table, and every row of
// the table is reached by an entry or is named here with the way it is reached.
TEST_F(CommandTable, EveryMenuEntryRunsACommandAndEveryRowIsReached)
{
    // The rows that no menu entry reaches. The settings table is replayed through the
    // dispatcher at every full load, on the property editor's "Apply" and after a style is
    // loaded, so a key of the template reaches its row at every start; a name the template
    // lacks only when a table holds it (a style, a hand-written settings file, a row added
    // in the property editor).
    const struct {
        // name: a command row. templateKey: whether the loaded settings table holds that key,
        // checked at the end. how: the way the row is reached, used in the failure message.
        const char* name;
        bool templateKey;
        const char* how;
    } reachedByReplay[] = {
        {"Region", false, "a table that holds it; a replay never opens its file chooser, so it does nothing"},
        {"Orientation", true, "the replay of its key"},
        {"Month Colour", true, "the replay of its key (the month menu colours the month shown only)"},
        {"Year Colour", true, "the replay of its key (the year menu colours the year shown only)"},
        {"Window Title Bar", true, "the replay of its key"},
        {"Window Border", true, "the replay of its key"},
        {"Enable", false, "a table that holds it"},
        {"Set Date Message", false, "a table that holds it (the date caption dialog stores a message itself)"},
        {"Set Activity", false, "a table that holds it (the note editor stores a note itself)"},
        {"Auto Position", false, "a table that holds it (the grid frame's menu has \"Reset Calendar Position\")"},
    };
    // Made through the subclass so the table's names and the menu entries, which are not public on
    // the calendar, can be read.
    const auto w = std::make_unique<TableCheckedCalendar>();
    w->ShowMe(0, QDate(2026, 3, 15));
    w->Timer1.Fire();
    ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);

    // The entries whose choices go to the dispatcher, with the menu that offers each: all
    // of an item menu's, and the setting entries of the window menu.
    constexpr int kRight = 2;
    // Each offered entry mapped to the first menu that offers it. emplace keeps the first, so the
    // message names one menu.
    std::map<QString, std::string> offered;
    // ScriptedMenus records each menu popped up while it lives. One right-click must pop up
    // exactly one menu.
    auto open = [&](const std::string& menu, bool windowMenu, const std::function<void()>& rightClick) {
        SCOPED_TRACE(menu);
        platform::ScriptedMenus menus;
        rightClick();
        ASSERT_EQ(menus.Offered().size(), 1u);
        QStringList settingEntries;
        // Window-menu captions 2 through 1 + SettingMenus().size() are the setting entries. Only
        // visible ones count, since a hidden entry is not offered.
        for (int n = 2; windowMenu && n < 2 + static_cast<int>(w->SettingMenus().size()); ++n)
            if (w->MenuCaption(n).Visible())
                settingEntries << w->MenuCaption(n).Caption();
        // Each offered path reads like "entry/choice", so the part before the first '/' is the
        // entry itself. From the window menu, entries that are not setting entries are left out.
        for (const QString& path : menus.Offered()[0]) {
            const QString entry = path.section(u'/', 0, 0);
            if (!windowMenu || settingEntries.contains(entry))
                offered.emplace(entry, menu);
        }
    };
    // Surface i is imgCalendar(i): the picture, the page and the backdrop.
    const char* surfaces[] = {"picture", "page", "backdrop"};
    for (int surface : {0, 1, 2})
        open(std::string("the window menu on the ") + surfaces[surface], true,
             [&] { w->imgCalendar_MouseUp(surface, kRight, 0, 10, 10); });
    // The day cell of 10 March 2026. Being above 7 it is a day and not one of the weekday
    // headings, which cell 1 stands for below.
    const int day = testsupport::CellOf(*w, QDate(2026, 3, 10));
    ASSERT_GT(day, 7);
    open("the day menu", false, [&] { w->lblDate_MouseDown(day, kRight, 0, 10, 10); });
    open("the weekday menu", false, [&] { w->lblDate_MouseDown(1, kRight, 0, 10, 10); });
    open("the clock menu", false, [&] { w->lblClock_MouseDown(kRight, 0, 10, 10); });
    open("the month menu", false, [&] { w->lblMonth_MouseDown(kRight, 0, 10, 10); });
    open("the year menu", false, [&] { w->lblYear_MouseDown(kRight, 0, 10, 10); });
    // The highlight's Tag picks the menu: "R" for the grid frame, one date or a list of dates for
    // a selection.
    const std::pair<const char*, const char*> frames[] = {
        {"the grid frame's menu", "R"},
        {"the menu of a selection of days", "09/03,10/03"},
        {"the menu of a selection of one day", "10/03"},
    };
    for (const auto& [menu, tag] : frames) {
        open(menu, false, [&] {
            // The highlight is placed and shown so the right-click at 500,500 on the backdrop
            // falls inside it.
            w->shpHighlight.Move(100, 100, 2000, 2000);
            w->shpHighlight.SetVisible(true);
            w->shpHighlight.Tag = tag;
            w->imgCalendar_MouseUp(2, kRight, 0, 500, 500);
        });
    }
    // A failed ASSERT inside open leaves the offered map partial, so nothing below would be
    // meaningful.
    ASSERT_FALSE(HasFatalFailure());

    // A chosen entry without a row does nothing, so every offered entry must name one.
    for (const auto& [entry, menu] : offered)
        EXPECT_TRUE(w->RunsCommand(entry))
            << menu << " offers \"" << entry.toStdString() << "\", which runs no command: the table has no row for it";

    const QStringList names = w->CommandNames();
    // Each row must be reached exactly one way: offered by a menu, or listed above as reached by
    // replay, never both. A row that a menu starts to offer must also be taken off the list.
    for (const QString& name : names) {
        const bool byReplay = std::any_of(std::begin(reachedByReplay), std::end(reachedByReplay),
                                          [&](const auto& r) { return name == r.name; });
        const auto entry = offered.find(name);
        if (entry != offered.end())
            EXPECT_FALSE(byReplay) << "the row \"" << name.toStdString() << "\" is reached by " << entry->second
                                   << ": it is no longer one that only a replay reaches";
        else
            EXPECT_TRUE(byReplay) << "no menu entry reaches the row \"" << name.toStdString()
                                  << "\": offer it in a menu, or name here how it is reached";
    }
    // Each listed name must still be a row, and its templateKey must match whether the running
    // window's table, loaded from the template, holds that key.
    for (const auto& r : reachedByReplay) {
        SCOPED_TRACE(r.name);
        EXPECT_TRUE(names.contains(r.name)) << "the command table has no row for it";
        bool inTemplate = false;
        for (int i = 1; i <= w->Properties().UBound(); ++i)
            inTemplate = inTemplate || w->Properties()[i].Key == r.name;
        EXPECT_EQ(inTemplate, r.templateKey) << "reached by " << r.how;
    }
}

TEST_F(CommandTable, MaximizedPutsTheWindowOnTopAndNoOtherStateTakesItAway)
{
    // "restore" is the desktop giving a minimised window back, not a menu choice.
    const struct Case {
        // steps: the states applied in order, where "restore" is the desktop's showNormal rather
        // than a command. onTop: the flag expected after each step.
        std::vector<const char*> steps;
        std::vector<bool> onTop; // after each step
    } cases[] = {
        {{"Maximized", "Normal"}, {true, true}},
        {{"Maximized", "Minimized", "restore"}, {true, true, true}},
        {{"Maximized", "Minimized", "Normal", "Maximized", "Normal"}, {true, true, true, true, true}},
        {{"Normal", "Minimized", "restore", "Normal"}, {false, false, false, false}},
        {{"Minimized", "Maximized", "Minimized", "Normal"}, {false, true, true, true}},
        {{"maximized", "Maximized "}, {false, false}}, // only the exact name
    };
    for (const Case& c : cases) {
        auto w = Running();
        std::string seen;
        for (size_t i = 0; i < c.steps.size(); ++i) {
            const QString step = QString::fromLatin1(c.steps[i]);
            if (step == "restore")
                w->showNormal();
            else
                w->ApplySetting("Window States", step, "");
            // Window state changes arrive as events, so they are handled before the flag is read.
            QCoreApplication::processEvents();
            // The steps so far become the failure message. For example, "Minimized Maximized"
            // shows on top after a Maximized that followed a Minimized.
            seen += std::string(i ? " " : "") + c.steps[i];
            EXPECT_EQ(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.onTop[i]) << seen;
        }
    }
}

TEST_F(CommandTable, EveryBackgroundDrawsTodaysCellAsAFreshStartWithItDoes)
{
    // Today's cell as the user sees it: its pixels, and where the window is see-through.
    auto todaysCell = [](TestCalendar& w) {
        // Once Maximized, the flag stays through Minimized, Normal and a restore, as the third and
        // fifth cases show. Only the exact name "Maximized" sets it.
        QCoreApplication::processEvents(); // the see-through mask follows the drawing
        // Today's cell is the day cell drawn with a border, BorderStyle 1. The last such cell from
        // 8 up is used.
        const platform::Label* framed = nullptr;
        for (int i = 8; i <= w.lblDate.UBound(); ++i)
            if (w.lblDate.Exists(i) && w.lblDate(i).BorderStyle() == 1)
                framed = &w.lblDate(i);
        // No framed cell gives a null image. The ASSERT below then fails rather than comparing two
        // empty images.
        if (!framed)
            return QImage();
        // The cell's twips are turned into pixels, so the grab covers exactly the cell on screen.
        const QRect r(platform::TwipsToPixelsX(framed->Left()), platform::TwipsToPixelsY(framed->Top()),
                      platform::TwipsToPixelsX(framed->Width()), platform::TwipsToPixelsY(framed->Height()));
        QImage seen = w.grab(r).toImage().convertToFormat(QImage::Format_ARGB32);
        // An empty mask means the whole window is shown.
        const QRegion shown = w.mask().isEmpty() ? QRegion(w.rect()) : w.mask();
        // Every pixel outside the mask is set to 0, so a see-through area compares the same
        // whatever the grab drew there.
        for (int y = 0; y < seen.height(); ++y)
            for (int x = 0; x < seen.width(); ++x)
                if (!shown.contains(r.topLeft() + QPoint(x, y)))
                    seen.setPixel(x, y, 0); // the desktop shows through
        return seen;
    };
    const struct Case {
        // The last choice is also what the fresh start loads with. After running through all the
        // choices, a window must look as one started with the last.
        std::vector<const char*> choices; // the last one is the fresh start's setting
        const char* titleBar;
    } cases[] = {
        {{"Transparent", "White"}, "Yes"}, {{"Transparent", "Blue"}, "Yes"},
        {{"White", "Transparent"}, "Yes"}, {{"Transparent", "White", "Transparent"}, "Yes"},
        {{"Transparent", "White"}, "No"},  {{"White", "Transparent"}, "No"},
    };
    for (const Case& c : cases) {
        std::string what = std::string("title bar ") + c.titleBar + ":";
        for (const char* choice : c.choices)
            what += std::string(" ") + choice;
        // The fresh window gets its title bar and colour before Timer1 fires, so its full load
        // draws them from the start.
        auto fresh = std::make_unique<TestCalendar>();
        fresh->ShowMe(0, QDate(2026, 3, 15));
        mduLib::SetProp("Window Title Bar", c.titleBar, fresh->Properties());
        mduLib::SetProp("Window Background Colours", c.choices.back(), fresh->Properties());
        fresh->Timer1.Fire();
        const QImage expected = todaysCell(*fresh);
        // The fresh window is destroyed once its picture is taken, before the running one is made.
        fresh.reset();

        auto w = Running();
        // The title bar is applied before the colours, matching the order the fresh start's
        // settings hold.
        w->ApplySetting("Window Title Bar", c.titleBar, "");
        for (const char* choice : c.choices)
            w->ApplySetting("Window Background Colours", choice, "");
        const QImage seen = todaysCell(*w);
        ASSERT_FALSE(seen.isNull()) << what;
        EXPECT_EQ(seen, expected) << what;
    }
}

TEST_F(CommandTable, CancellingAChooserOrTheColourDialogChangesNothing)
{
    // Three distinct pictures fill the three slots, so a change to any slot shows in its Tag.
    const QString image = Picture("image.bmp"), page = Picture("page.bmp"), backdrop = Picture("backdrop.bmp");
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"Calendar Image Files", "More _"},
        {"Calendar Background Files", "More _"},
        {"Window Background Files", "More _"},
        {"Set Date Image", "More _"},
        {"Window Styles", "More_"},
        {"Window Background Colours", "Custom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_ = 0;
        auto w = Running();
        mduLib::SetProp("Calendar Image Files", image, w->Properties());
        mduLib::SetProp("Calendar Background Files", page, w->Properties());
        // The backdrop is set through the command, and ShowCurrentPictures loads the two settings
        // pictures.
        w->ApplySetting("Window Background Files", backdrop, "");
        w->ShowCurrentPictures();
        // A snapshot of everything a chosen file or colour could change: both tables, the back
        // colour and the three Tags.
        const QStringList settings = Entries(w->Properties()), dates = Entries(gPersonalDates);
        const qint32 colour = w->BackColor();
        // The date context is today's, which only "Set Date Image" reads.
        w->ApplySetting(c.name, c.value, conv::DateText(QDate(2026, 3, 15)));
        // Exactly one dialog opened, so the cancel really came from a dialog rather than from the
        // command skipping it.
        EXPECT_EQ(dialogs_, 1);
        EXPECT_EQ(Entries(w->Properties()), settings);
        EXPECT_EQ(Entries(gPersonalDates), dates);
        EXPECT_EQ(w->BackColor(), colour);
        EXPECT_EQ(w->imgCalendar(0).Tag, image);
        EXPECT_EQ(w->imgCalendar(1).Tag, page);
        EXPECT_EQ(w->imgCalendar(2).Tag, backdrop);
        EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    }
}

TEST_F(CommandTable, AReplayOpensNoChooserAndNoDialog)
{
    auto w = Running();
    // Each value stored here would open a chooser or a dialog if a user chose it. The replay must
    // pass over them.
    mduLib::SetProp("Window Background Colours", "Custom", w->Properties());
    mduLib::SetProp("Calendar Image Files", "More _", w->Properties());
    mduLib::SetValue("Window Styles", Path("Styles/Some.ini"), w->Properties());
    mduLib::SetValue("Set Date Caption", "Custom", w->Properties());
    mduLib::SetValue("Set Date Message", "x", w->Properties());
    mduLib::SetValue("Date Manager", "", w->Properties());
    // An odd colour, so the stored number below can only come from the window's current colour.
    w->SetBackColor(0x123456);
    // Replays every row of the table through the dispatcher, as a full load does.
    w->ApplyAllSettings();
    EXPECT_EQ(dialogs_, 0);
    EXPECT_TRUE(boxes_.Shown().empty());
    // "Window Styles" names a file here, but a replay must not load it, or the window would go
    // back into a full load.
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning); // no style reload
    // "Custom" keeps the colour the window has, as its number.
    EXPECT_EQ(mduLib::GetProp("Window Background Colours", w->Properties()), QString::number(0x123456));
    // The replay flag is cleared once the replay is over, so later commands act as user choices
    // again.
    EXPECT_FALSE(w->CommandsArea().Replaying);
}

TEST_F(CommandTable, AChosenCustomColourIsStoredAsItsNumber)
{
    auto w = Running();
    answer_ = [](CommonDialog::Kind kind, CommonDialog& d) {
        // "Custom" must open the colour dialog and nothing else.
        EXPECT_EQ(kind, CommonDialog::Kind::Color);
        d.Color = 0x00AA00;
        return true;
    };
    w->ApplySetting("Window Background Colours", "Custom", "");
    EXPECT_EQ(w->BackColor(), 0x00AA00);
    // 0x00AA00 is 43520 in decimal. The chosen colour is stored ahead of the list, which starts
    // with "Black".
    EXPECT_TRUE(mduLib::GetValue("Window Background Colours", w->Properties()).startsWith("43520,Black"));
}

TEST_F(CommandTable, DateManagerWritesTheDateFilesButNotTheSettings)
{
    auto w = Running();
    // The settings file's bytes before the command, to compare after.
    const QByteArray settings = ReadBytes(Country("Almanorvique.ini"));
    // An unsaved change in memory, to see whether Date Manager writes the settings or resets them.
    mduLib::SetProp("Orientation", "Center", w->Properties());
    mduLib::SetValue("01/04", "Fool", gPersonalDates, "Caption");
    w->ApplySetting("Date Manager", "", "");
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), settings);
    // The date files hold entries as "Section:Key=Value", so the caption written here appears in
    // that form.
    EXPECT_TRUE(ReadBytes(Path("tester/PersonalDates")).contains("Caption:01/04=Fool"));
    // The unsaved Orientation is still in memory, neither saved nor reverted.
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Center");
}

TEST_F(CommandTable, AStyleSetsItsOwnKeysInAnyOrderAndKeepsTheRest)
{
    // Ten keys that the template holds. Window Width gets a number the window can apply; the
    // others get a text value with two choices.
    const QStringList styleKeys = {"Orientation",   "Calendar Image Files", "Window Width", "Month Colour",
                                   "Clock Format",  "Week Start Day",       "Show Clock",   "Heading Colour",
                                   "Window Styles", "Calendar Font Size"};
    // "Loud.ini.old" holds ".ini" but does not end with it. It still loads, since only a path that
    // holds a lower-case ".ini" is needed.
    for (const char* name : {"Desk.ini", "Loud.ini.old"}) {
        for (bool reversed : {false, true}) {
            SCOPED_TRACE(std::string(name) + (reversed ? " reversed" : ""));
            auto w = Running();
            // At least 40 entries, so the ten style keys are a part of the table and the other
            // entries show what is kept.
            ASSERT_GE(w->Properties().UBound(), 40);
            const QStringList before = Entries(w->Properties());
            QStringList keys = styleKeys;
            // Reversed order shows that the table keeps its own order, whatever order the style
            // lists its keys in.
            if (reversed)
                std::reverse(keys.begin(), keys.end());
            QByteArray style;
            for (const QString& k : keys)
                style += (k + "=" + (k == "Window Width" ? "7000" : "style " + k + ",a,b") + "\r\n").toLatin1();
            WriteBytes(Path(QString("Styles/") + name), style);

            w->ApplySetting("Window Styles", Path(QString("Styles/") + name), "");
            // Loading a style sends the window back into a full load, with Timer1 set to fire
            // after 1 ms.
            EXPECT_EQ(w->FormState(), frmAlmanorvique::kFullLoad);
            EXPECT_EQ(w->Timer1.Interval(), 1);
            const QStringList after = Entries(w->Properties());
            // No entry is added or removed. The same count and order let each line be compared
            // with the line at the same index.
            ASSERT_EQ(after.size(), before.size());
            int changed = 0;
            for (int i = 0; i < before.size(); ++i) {
                // Entries gives ":Key=Value" for the table's entries, so the part before '='
                // without its first character is the key.
                const QString key = before[i].section('=', 0, 0).mid(1);
                if (styleKeys.contains(key)) {
                    ++changed;
                    EXPECT_EQ(after[i], ":" + key + "=" + (key == "Window Width" ? "7000" : "style " + key + ",a,b"));
                } else {
                    EXPECT_EQ(after[i], before[i]);
                }
            }
            // All ten style keys were found in the table and replaced.
            EXPECT_EQ(changed, 10);
            // The width is applied at once, before the reload.
            EXPECT_FLOAT_EQ(w->Width(), 7000);
            w->Timer1.Fire(); // the full reload
            EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        }
    }
}

// A style the window cannot take whole (its keys would take the table past 32,767 entries,
// or it has more lines than a table holds) is refused whole before anything changes: no
// key of it is taken, nothing is reloaded, no date is written for it, and a box names it.
TEST_F(CommandTable, AStyleThatCannotBeLoadedWholeIsRefusedAndSaid)
{
    // Builds "Style Key i=i" lines from i = from to i = to, each ending with CRLF.
    const auto lines = [](int from, int to) {
        QByteArray b;
        for (int i = from; i <= to; ++i)
            b += "Style Key " + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
        return b;
    };
    // Returns a maker that writes fixed bytes to whatever path it is given, the shape NoTextFile
    // takes.
    const auto withBytes = [](const QByteArray& bytes) {
        return [bytes](const QString& path) { WriteBytes(path, bytes); };
    };
    // In the first case, the one Orientation line plus 32,760 new keys, added to the template's
    // entries, takes the table past 32,767. The second has 35,002 lines, more than a table can
    // read.
    std::vector<testsupport::NoTextFile> cases = {
        {"keys past the table's limit", withBytes("Orientation=Center\r\n" + lines(1, 32760)), "32,767 settings"},
        {"35,002 lines", withBytes("Orientation=Center\r\n" + lines(1, 35001)), "too long to read whole"},
    };
    // A NUL after a value (not a value cut there, nor one carried on with it into the settings
    // file), and what is no file or too large a file: refused before it is read, so that a
    // pipe never holds the window.
    for (const auto& c : testsupport::NoTextFiles("Orientation=Center\r\n" + lines(1, 3)))
        cases.push_back(c);
    // The name counter keeps each case's file apart: Huge1.ini, Huge2.ini and so on.
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto w = Running();
        w->ApplySetting("Set Date Caption", QString::fromStdString(c.what), "16/03"); // a date not written yet
        // The snapshot includes the caption just set, so only the style load is judged.
        const QStringList before = Entries(w->Properties());
        const QString path = Path(QString("Styles/Huge%1.ini").arg(++n));
        c.make(path);
        boxes_.Clear();
        w->ApplySetting("Window Styles", path, "");
        EXPECT_EQ(Entries(w->Properties()), before);
        // Changed() stays false, so nothing is marked for saving either.
        EXPECT_FALSE(w->Properties().Changed());
        EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        EXPECT_FALSE(ReadBytes(Path("tester/PersonalDates")).contains(c.what.c_str()));
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_EQ(boxes_.Shown()[0].title, "Window Styles");
        EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(path)) << boxes_.Shown()[0].prompt.toStdString();
        EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(c.why)) << boxes_.Shown()[0].prompt.toStdString();
        // Saving afterwards must write no key of the refused style.
        w->SavePropertiesMenu_Click();
        EXPECT_FALSE(ReadBytes(Country("Almanorvique.ini")).contains("Style Key"));
    }
}

TEST_F(CommandTable, OnlyAPathHoldingALowerCaseIniLoadsAStyle)
{
    const struct {
        const char* file;
        bool loads;
    } cases[] = {
        {"Desk.ini", true}, {"Desk.INI", false}, {"Desk.Ini", false}, {"Desk.ini.bak", true}, {"Desk", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto w = Running();
        const QString path = Path(QString("Styles/") + c.file);
        // Orientation is given with its choices, so "Center" is the current choice once the style
        // loads.
        WriteBytes(path, "Orientation=Center,Portrait Top,Center\r\nWindow Styles=Desk\r\n");
        w->ApplySetting("Window Styles", path, "");
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()) == "Center", c.loads);
        EXPECT_EQ(w->FormState(), c.loads ? frmAlmanorvique::kFullLoad : frmAlmanorvique::kRunning);
        // Removed so the next case's file is the only one in the folder.
        QFile::remove(path);
    }
    // Four characters are too few for a style's path.
    auto w = Running();
    const QString before = QDir::currentPath();
    // With the current folder set to the styles folder, a relative ".ini" would find the file. It
    // must still be refused for having only four characters.
    QDir::setCurrent(gStylesFolder);
    WriteBytes(gStylesFolder + ".ini", "Orientation=Center\r\n");
    w->ApplySetting("Window Styles", ".ini", "");
    EXPECT_NE(mduLib::GetProp("Orientation", w->Properties()), "Center");
    // The current folder is process-wide, so it is put back for later tests.
    QDir::setCurrent(before);
}

TEST_F(CommandTable, SaveStyleAsNamesTheFileAndTheStyle)
{
    const struct {
        const char* typed;
        const char* written; // nullptr: refused
        const char* style;
    } cases[] = {
        {"My Look", "My Look.ini", "My Look"},
        {".ini", "unknown.ini", "unknown"},
        {"Desk.INI", "Desk.INI", "Desk"},
        {"*.ini", nullptr, nullptr},
        {"a?b", nullptr, nullptr},
        {"missing/x.ini", nullptr, nullptr}, // a folder that is not there: not written, said so
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes_.Clear();
        auto w = Running();
        // Every typed name lies under the test's Styles folder.
        const QString typed = Path(QString("Styles/") + c.typed);
        // The dialog must be a Save dialog opening in the styles folder. It answers with the typed
        // name, captured by reference for this case.
        answer_ = [&](CommonDialog::Kind kind, CommonDialog& d) {
            EXPECT_EQ(kind, CommonDialog::Kind::Save);
            EXPECT_EQ(d.InitDir, gStylesFolder);
            d.FileName = typed;
            return true;
        };
        w->SaveStyleAs_Click();
        if (c.written) {
            const QString file = Path(QString("Styles/") + c.written);
            ASSERT_TRUE(QFileInfo::exists(file));
            mduLib::PropertyTable saved(1);
            mduLib::LoadIniFile(file, saved);
            // The saved file names its own style and carries the window's current settings,
            // Orientation among them.
            EXPECT_EQ(mduLib::GetValue("Window Styles", saved), c.style);
            EXPECT_EQ(mduLib::GetValue("Orientation", saved), mduLib::GetValue("Orientation", w->Properties()));
            EXPECT_TRUE(boxes_.Shown().empty());
            EXPECT_EQ(mduLib::GetProp("Window Styles", w->Properties()), c.style);
            QFile::remove(file);
        } else {
            EXPECT_EQ(boxes_.Shown().size(), 1u);
            // A refused save leaves the window's style at "Default" and shows one box.
            EXPECT_EQ(mduLib::GetProp("Window Styles", w->Properties()), "Default");
        }
    }
    // Cancelled: nothing written, nothing said.
    boxes_.Clear();
    // With answer_ unset, the Save dialog is cancelled.
    answer_ = nullptr;
    auto w = Running();
    w->SaveStyleAs_Click();
    // The styles folder must hold no file. Each case above removed the one it wrote, so any file
    // here came from the cancelled save.
    EXPECT_TRUE(QDir(gStylesFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(boxes_.Shown().empty());
}

// A style file the store cannot read whole (a style loaded from it holds only its first
// 32,767 lines) is not replaced by "Save Style As"; the user is told why, and another
// name still saves.
TEST_F(CommandTable, SaveStyleAsLeavesAStyleItCannotReadWhole)
{
    QByteArray big = "Window Styles=Big\r\n";
    // kMaxUBound + 10 key lines plus the "Window Styles" line: more lines than a table can hold.
    for (int i = 0; i < mduLib::PropertyTable::kMaxUBound + 10; ++i)
        big += "My Key " + QByteArray::number(i) + "=v\r\n";
    WriteBytes(Path("Styles/Big.ini"), big);
    auto w = Running();
    QString typed = Path("Styles/Big.ini");
    // typed is captured by reference, so changing it below changes the next answer.
    answer_ = [&](CommonDialog::Kind, CommonDialog& d) {
        d.FileName = typed;
        return true;
    };
    w->SaveStyleAs_Click();
    // The file must be byte for byte what was written: neither replaced nor shortened.
    EXPECT_EQ(ReadBytes(Path("Styles/Big.ini")), big);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].title, "Save Style As");
    EXPECT_TRUE(boxes_.Shown()[0].prompt.contains("too long to read whole"));
    EXPECT_EQ(mduLib::GetProp("Window Styles", w->Properties()), "Default");
    // A new name for the next save.
    typed = Path("Styles/Other.ini");
    w->SaveStyleAs_Click();
    // Still one box: the save under the other name says nothing, and the window's style becomes
    // "Other".
    EXPECT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(mduLib::GetProp("Window Styles", w->Properties()), "Other");
}

TEST_F(CommandTable, SaveCurrentPropertiesWritesTheTableWithItsOptions)
{
    auto w = Running();
    w->ApplySetting("Clock Colour", "Red", "");
    w->SavePropertiesMenu_Click();
    // The "\r\n" before the key shows it starts a line of its own. The stored value keeps its
    // choices after "Red".
    EXPECT_TRUE(ReadBytes(Country("Almanorvique.ini")).contains("\r\nClock Colour=Red,Black,Blue,"));
}

TEST_F(CommandTable, TheFirstStartNamesTheShippedPicturesAndAMergeKeepsTheUsers)
{
    // Pictures with these names must be in the images folder before the first start, for it to
    // name them.
    const QString march = Picture("March.jpg"), paper = Picture("Paper.jpg"), backdrop = Picture("Backdrop.jpg");
    {
        auto w = Running();
        EXPECT_EQ(mduLib::GetProp("Calendar Image Files", w->Properties()), march);
        EXPECT_EQ(mduLib::GetProp("Calendar Background Files", w->Properties()), paper);
        EXPECT_EQ(mduLib::GetProp("Window Background Files", w->Properties()), backdrop);
        // The first start stores full paths to the pictures found and shows them in their slots.
        EXPECT_EQ(w->imgCalendar(0).Tag, march);
        EXPECT_EQ(w->imgCalendar(1).Tag, paper);
        EXPECT_EQ(w->imgCalendar(2).Tag, backdrop);
        EXPECT_EQ(mduLib::GetValue("March Image", gPersonalDates, "Image"), "");
        // Only the user's settings file names the pictures. The template in the ini folder is left
        // as shipped.
        EXPECT_FALSE(ReadBytes(Path("ini/Almanorvique.ini")).contains("March.jpg")); // the template keeps "None"
        // Unloading ends this window before the files under it are changed.
        w->Unload();
    }
    // The user's own choice survives a newer template.
    const QString mine = Picture("mine.bmp");
    mduLib::PropertyTable user(1);
    // The user's settings file is loaded, given a picture of the user's own and saved back.
    mduLib::LoadIniFile(Country("Almanorvique.ini"), user);
    mduLib::SetProp("Calendar Image Files", mine, user);
    mduLib::SaveIniFile(user, Country("Almanorvique.ini"));
    // A key the user's file lacks, so the merge can be seen to add it.
    WriteBytes(Path("ini/Almanorvique.ini"), ReadBytes(Path("ini/Almanorvique.ini")) + "New Key=1\r\n");
    // The user's file is made an hour older and the template a minute older, so the template is
    // the newer of the two when the next window starts.
    testsupport::SetFileAge(Country("Almanorvique.ini"), -3600);
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -60);
    auto w = Running();
    // The merge kept the user's own picture and the user's other values, and added the template's
    // new key.
    EXPECT_EQ(mduLib::GetProp("Calendar Image Files", w->Properties()), mine);
    EXPECT_EQ(mduLib::GetProp("Calendar Background Files", w->Properties()), paper);
    EXPECT_EQ(mduLib::GetProp("New Key", w->Properties()), "1");
    EXPECT_EQ(w->imgCalendar(0).Tag, mine);
}

TEST_F(CommandTable, AddFileCopiesAPictureIntoTheImagesFolderOnce)
{
    auto w = Running();
    const QString source = Path("elsewhere");
    QDir().mkpath(source);
    // A real picture and a text file in a folder outside the images folder.
    QImage(8, 8, QImage::Format_RGB32).save(source + "/new.bmp");
    WriteBytes(source + "/notes.txt", "x");
    // A text file is not copied.
    w->AddFile(source, "notes.txt");
    EXPECT_FALSE(QFileInfo::exists(gImagesFolder + "notes.txt"));
    w->AddFile(source, "new.bmp");
    ASSERT_TRUE(QFileInfo::exists(gImagesFolder + "new.bmp"));
    ASSERT_EQ(w->MainImage.Count(), 1);
    // The picture's entry records its new path in the images folder.
    EXPECT_EQ(w->MainImage(1).Tag, gImagesFolder + "new.bmp");
    w->AddFile(source, "new.bmp"); // already there: said so, not listed again
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].title, "Add File");
    EXPECT_EQ(w->MainImage.Count(), 1);
}

TEST_F(CommandTable, TheFixedCommandsReachTheDesktopSettings)
{
    auto w = Running();
    // The command is the program's full path followed by one space.
    EXPECT_EQ(w->GetScreenSaverCommand(), appinfo::ProgramFolder() + "/" + appinfo::ExeName() + " ");
    // The menu is filled from the command, so its items match what is set.
    mduUILib::FillScreenSaverTimeMenu(w->MenusArea().ScreenSaverTime, w->GetScreenSaverCommand());
    w->ScreenSaverTime_Click(2); // "50"
    // The menu item, through GetScreenSaver, makes the calendar the screen saver.
    EXPECT_EQ(mduAPILib::GetScreenSaver(), w->GetScreenSaverCommand());
    mduUILib::FillScreenSaverTimeMenu(w->MenusArea().ScreenSaverTime, w->GetScreenSaverCommand());
    // Refilled, item 1 reads "Disabled". Choosing it clears the screen saver.
    ASSERT_EQ(w->MenusArea().ScreenSaverTime(1).Caption(), "Disabled");
    w->ScreenSaverTime_Click(1);
    EXPECT_EQ(mduAPILib::GetScreenSaver(), "");

    // The Tag holds the current auto-start state, which the click turns the other way: "0" sets it
    // and "1" clears it.
    w->CommandsArea().AutoStartTag = "0";
    w->AutoStart_Click();
    EXPECT_TRUE(mduAPILib::IsAutoStartSet());
    w->CommandsArea().AutoStartTag = "1";
    w->AutoStart_Click();
    EXPECT_FALSE(mduAPILib::IsAutoStartSet());

    // An unsaved change, to show that the property editor gets the window's table as it is in
    // memory.
    mduLib::SetProp("Orientation", "Center", w->Properties());
    w->PropertiesMenu_Click();
    // After opening the properties, gPropertyTable holds the same entries as the window's table,
    // the unsaved Orientation among them.
    EXPECT_EQ(Entries(gPropertyTable), Entries(w->Properties()));
}

// What an upgrade replaces is the program folder's; the launcher stays where it is.
TEST_F(CommandTable, AnInstalledCalendarIsTheScreenSaverThroughItsLauncher)
{
    // The program folder is marked as installed, so the calendar is started through the launcher.
    testsupport::MarkInstalled(appinfo::ProgramFolder());
    auto w = Running();
    // The launcher lies in a bin folder next to the program folder. cleanPath folds away the "..".
    const QString launcher = QDir::cleanPath(appinfo::ProgramFolder() + "/../bin/almanorvique");
    EXPECT_EQ(w->GetScreenSaverCommand(), launcher + " ");
    mduUILib::FillScreenSaverTimeMenu(w->MenusArea().ScreenSaverTime, w->GetScreenSaverCommand());
    // The launcher command, not the program's path, is what the desktop gets as the screen saver.
    w->ScreenSaverTime_Click(2);
    EXPECT_EQ(mduAPILib::GetScreenSaver(), launcher + " ");
    mduUILib::FillScreenSaverTimeMenu(w->MenusArea().ScreenSaverTime, w->GetScreenSaverCommand());
    EXPECT_EQ(w->MenusArea().ScreenSaverTime(1).Caption(), "Disabled");
}

TEST(ShippedStyles, EachNamesItselfAndPicturesThatExist)
{
    // The shipped program folder, known at build time, not the test's copy.
    const QDir styles(QStringLiteral(ALMANORVIQUE_PROGRAM_DIR "/Styles"));
    const QStringList files = styles.entryList({"*.ini"}, QDir::Files);
    // At least three styles, so the loop checks more than one file.
    EXPECT_GE(files.size(), 3);
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        mduLib::PropertyTable t(1);
        ASSERT_TRUE(mduLib::LoadIniFile(styles.filePath(f), t));
        // A style names itself after its file without the extension: "Desk.ini" gives "Desk".
        EXPECT_EQ(mduLib::GetProp("Window Styles", t), QFileInfo(f).completeBaseName());
        for (const char* key : {"Calendar Image Files", "Calendar Background Files", "Window Background Files"}) {
            // Named relative to the program folder, where they exist.
            const QString v = mduLib::GetProp(key, t);
            if (v != "None") {
                EXPECT_FALSE(QDir::isAbsolutePath(v)) << key << " " << v.toStdString();
                // styles.filePath("../" + v) resolves the relative name against the program
                // folder.
                EXPECT_TRUE(QFileInfo::exists(styles.filePath("../" + v))) << key << " " << v.toStdString();
            }
        }
        // Every option value keeps the choices its menu offers.
        for (const char* key : {"Window States", "Window Background Colours", "Orientation", "Window Border"})
            EXPECT_TRUE(mduLib::GetPropOptions(key, t).contains(',')) << key;
    }
}

// The shipped styles name their pictures in the program folder they lie in: in a copy of
// that folder, while the first one is still there, a style shows the copy's pictures, the
// picture menus check them, and "Save Style As" names them in the copy the same way.
TEST_F(CommandTable, AStyleInACopiedProgramFolderShowsAndChecksTheCopysPictures)
{
    // The shipped Images and Styles are put into the test's program folder, which becomes the
    // first folder.
    CopyShippedData({"Images", "Styles"});
    const QString first = ProgramFolder();
    // The program folder is switched to a copy. The first folder stays in place, so a style that
    // reached into it would still find pictures there.
    testsupport::UseScratchProgramFolder(dir_.path() + "/copy");
    const QString copy = appinfo::ProgramFolder();
    // Every file of the first folder, subfolders included, is copied to the same place in the
    // copy.
    QDirIterator it(first, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString target = copy + "/" + QDir(first).relativeFilePath(f);
        QDir().mkpath(QFileInfo(target).absolutePath());
        ASSERT_TRUE(QFile::copy(f, target));
    }
    // Recomputes the data folders, so gImagesFolder now points into the copy.
    SetupDataFolders();
    ASSERT_EQ(gImagesFolder, copy + "/Images/");

    // The picture items a menu checks, by Tag.
    auto checked = [](const platform::MenuItemArray& menu) {
        QStringList tags;
        for (int i = 1; i <= menu.Count(); ++i)
            if (menu(i).Visible() && menu(i).Checked())
                tags << menu(i).Tag;
        return tags;
    };
    const QStringList styles = QDir(copy + "/Styles").entryList({"*.ini"}, QDir::Files);
    ASSERT_GE(styles.size(), 3);
    int checks = 0;
    auto w = Running();
    for (const QString& f : styles) {
        SCOPED_TRACE(f.toStdString());
        // Each shipped style is applied from the copy, and Timer1 then runs the full reload it
        // starts.
        w->ApplySetting("Window Styles", copy + "/Styles/" + f, "");
        w->Timer1.Fire();
        // surface: which imgCalendar to right-click for the window menu. slot: which picture slot
        // the key fills. key: both the setting and the window menu's entry.
        const struct {
            int surface, slot;
            const char* key; // the entry of the window menu too
        } pictures[] = {
            {0, 0, "Calendar Image Files"},
            {1, 1, "Calendar Background Files"},
            {0, 2, "Window Background Files"},
        };
        for (const auto& p : pictures) {
            SCOPED_TRACE(p.key);
            const QString v = mduLib::GetProp(p.key, w->Properties());
            // The stored value stays as the style wrote it, relative to the program folder.
            ASSERT_FALSE(QDir::isAbsolutePath(v)) << v.toStdString(); // the style as shipped
            // A relative value is shown from the copy. "None" shows nothing.
            const QString shown = v == "None" ? QString() : copy + "/" + v;
            // In a transparent window the backdrop slot becomes the small handle, so it is not
            // compared then.
            if (p.slot != 2 || !w->IsTransparentWindow()) {
                EXPECT_EQ(w->imgCalendar(p.slot).Tag, shown);
                EXPECT_EQ(w->imgCalendar(p.slot).GetPicture().IsEmpty(), shown.isEmpty());
            }
            platform::ScriptedMenus menus;
            w->imgCalendar_MouseUp(p.surface, 2, 0, 10, 10);
            ASSERT_EQ(menus.Offered().size(), 1u);
            // The key's submenu within the window menu just opened.
            const platform::MenuItemArray& menu = testsupport::SettingSubmenu(*w, p.key);
            bool offered = false;
            for (int i = 1; i <= menu.Count(); ++i)
                offered = offered || (menu(i).Visible() && menu(i).Tag == (v == "None" ? v : shown));
            // When offered, that one picture, and no other, is checked. When it is not offered,
            // nothing is checked.
            EXPECT_EQ(checked(menu), offered ? QStringList{v == "None" ? v : shown} : QStringList());
            // Only offered pictures other than "None" count, so the total shows the check really
            // ran.
            checks += offered && v != "None" ? 1 : 0;
        }
    }
    EXPECT_GE(checks, 3);

    // Saved as a style: a picture of the copy by its place in it, any other by full path.
    const QString outside = first + "/Images/Paper.jpg";
    // May.jpg lies in the copy's images folder. Paper.jpg in the first folder is outside the copy.
    w->ApplySetting("Calendar Image Files", gImagesFolder + "May.jpg", "");
    w->ApplySetting("Calendar Background Files", outside, "");
    answer_ = [&](CommonDialog::Kind, CommonDialog& d) {
        d.FileName = copy + "/Styles/Mine.ini";
        return true;
    };
    w->SaveStyleAs_Click();
    const QByteArray saved = ReadBytes(copy + "/Styles/Mine.ini");
    // A picture inside the copy is saved relative to it. One outside is saved with its full path.
    EXPECT_TRUE(saved.contains("\r\nCalendar Image Files=Images/May.jpg\r\n")) << saved.toStdString();
    EXPECT_TRUE(saved.contains("\r\nCalendar Background Files=" + outside.toUtf8() + "\r\n"));
    // The slots still show the pictures by full path, whatever the style file stores.
    EXPECT_EQ(w->imgCalendar(0).Tag, gImagesFolder + "May.jpg");
    EXPECT_EQ(w->imgCalendar(1).Tag, outside);
}

// A program folder copied elsewhere while the one its first start (and an older build's
// styles) named by full path is gone: each style and the first start's settings still
// show their pictures.
TEST_F(CommandTable, AMovedProgramFolderShowsTheShippedPicturesFromWhereItRuns)
{
    // Only the images are copied. The styles are written below, rewritten.
    CopyShippedData({"Images"});
    // A folder that never exists, standing for the removed program folder.
    const QString gone = dir_.path() + "/gone/Images/";
    const QDir shipped(QStringLiteral(ALMANORVIQUE_PROGRAM_DIR "/Styles"));
    const QStringList styles = shipped.entryList({"*.ini"}, QDir::Files);
    ASSERT_GE(styles.size(), 3);
    for (const QString& f : styles) {
        // The style as an older build wrote it, naming the removed folder's pictures.
        QByteArray bytes = ReadBytes(shipped.filePath(f));
        // Each relative picture name is turned into a full path into the removed folder. The
        // ASSERT shows at least one name was turned.
        bytes.replace("=Images/", "=" + gone.toUtf8());
        ASSERT_TRUE(bytes.contains(gone.toUtf8()));
        WriteBytes(Path("Styles/" + f), bytes);
    }
    // The first start's settings file, written in the removed folder.
    {
        // A first start writes the settings file, and Unload ends it before the file is edited.
        auto w = Running();
        w->Unload();
    }
    QByteArray settings = ReadBytes(Country("Almanorvique.ini"));
    // The first start named the images folder's March.jpg by full path. That folder is then
    // replaced by the removed one.
    ASSERT_TRUE(settings.contains(gImagesFolder.toUtf8() + "March.jpg"));
    settings.replace(gImagesFolder.toUtf8(), gone.toUtf8());
    WriteBytes(Country("Almanorvique.ini"), settings);

    auto w = Running();
    // The stored value is not rewritten. Only what is shown changes.
    EXPECT_EQ(mduLib::GetProp("Calendar Image Files", w->Properties()), gone + "March.jpg"); // stored as it was
    // A picture missing at its stored path is shown from the images folder by its file name:
    // ".../gone/Images/March.jpg" becomes gImagesFolder + "March.jpg".
    EXPECT_EQ(w->imgCalendar(0).Tag, gImagesFolder + "March.jpg");
    EXPECT_EQ(w->imgCalendar(1).Tag, gImagesFolder + "Paper.jpg");
    EXPECT_EQ(w->imgCalendar(2).Tag, gImagesFolder + "Backdrop.jpg");
    EXPECT_FALSE(w->imgCalendar(0).GetPicture().IsEmpty());
    for (const QString& f : styles) {
        SCOPED_TRACE(f.toStdString());
        // Each rewritten style is loaded, and Timer1 runs the reload it starts.
        w->ApplySetting("Window Styles", Path("Styles/" + f), "");
        w->Timer1.Fire();
        for (int slot : {0, 1}) {
            const QString v =
                mduLib::GetProp(slot == 0 ? "Calendar Image Files" : "Calendar Background Files", w->Properties());
            // "None" names no file, so there is nothing to find by name.
            if (v == "None")
                continue;
            EXPECT_EQ(w->imgCalendar(slot).Tag, gImagesFolder + QFileInfo(v).fileName()) << slot;
            EXPECT_FALSE(w->imgCalendar(slot).GetPicture().IsEmpty()) << slot;
        }
    }
    // A user's own picture that exists is shown from where it is, even when the images
    // folder holds one of its name.
    QDir().mkpath(Path("mine"));
    const QString own = Path("mine/Paper.jpg");
    // The user's own Paper.jpg lies outside the images folder, which also holds a Paper.jpg.
    QImage(8, 8, QImage::Format_RGB32).save(own);
    w->ApplySetting("Calendar Background Files", own, "");
    // A file that exists at its own path is shown from there. The images folder is used only for
    // one that does not.
    EXPECT_EQ(w->imgCalendar(1).Tag, own);
}
