// A window's geometry keys: applying them (-1 automatic, children, maximised windows,
// the screens there are now) and writing them back into the file as it is on disk.
#include "core/settings_store.h"
#include "core/window_placement.h"
#include "support/test_folders.h"

#include <QFileInfo>

using testsupport::ReadBytes;
using testsupport::TableOf;
using testsupport::WriteBytes;

namespace {

// Stands in for a real window. Each override only reads or stores a plain field, so a test sets a
// starting geometry, calls a restore or save, and then checks the fields.
struct FakeWindow : mduUILib::PlacedWindow {
    // The starting geometry is 100, 200, 3000 x 2000. Cases that expect a window to be left alone
    // compare against these numbers, as the child and maximised cases of the first test do.
    float l = 100, t = 200, w = 3000, h = 2000;
    // The tests use 2 as maximised. A restore then leaves the geometry alone, and a save keeps the
    // last normal values in the file.
    int state = 0;
    bool child = false;
    bool enabled = true;
    float Left() const override { return l; }
    float Top() const override { return t; }
    float Width() const override { return w; }
    float Height() const override { return h; }
    void SetLeft(float v) override { l = v; }
    void SetTop(float v) override { t = v; }
    void SetWidth(float v) override { w = v; }
    void SetHeight(float v) override { h = v; }
    int WindowState() const override { return state; }
    bool MDIChild() const override { return child; }
    void EnableWindow(bool on) override { enabled = on; }
    // This is not part of the interface. It bundles the four fields as left, top, width and
    // height, so one EXPECT_EQ compares the whole geometry.
    QRectF Rect() const { return {l, t, w, h}; }
};

class WindowPlacement : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Every automatic size in the first test is worked from this 14400 x 10800 screen; for
        // example, a quarter is 3600 x 2700.
        mduUILib::SetScreenSizeProvider([] { return QSizeF(14400, 10800); });
    }
    void TearDown() override
    {
        // Both providers are reset here, so a screen size or list of areas set inside one test
        // does not carry into the next.
        mduUILib::SetScreenSizeProvider(nullptr);
        mduUILib::SetAvailableAreasProvider(nullptr);
        ProgramFolderTest::TearDown();
    }
};

TEST_F(WindowPlacement, RestoreAppliesTheKeysAndTheAutomaticValues)
{
    const QStringList automatic{"Window Width=-1", "Window Height=-1", "Window Top=-1", "Window Left=-1"};
    struct Case {
        const char* what;
        QStringList table;
        int how; // 0 RestoreWindowPlacement, 1 RestoreWindowPosition, 2 in a frame of 6000 x 4500
        bool child;
        int state;
        QRectF expected;
    };
    // Worked from 14400 x 10800, the centred quarter sits at (14400-3600)/2 = 5400 and
    // (10800-2700)/2 = 4050. Divided by 1.8 the window is 8000 x 6000 at 3200, 2400. In the 6000 x
    // 4500 frame the quarter sits at 1200, 900. A width of 4000.6 is rounded to 4001, and a top of
    // "abc" is centred at (10800-2000)/2 = 4400.
    const Case cases[] = {
        {"quarter, centred", automatic, 0, false, 0, {5400, 4050, 3600, 2700}},
        {"a child keeps its place", automatic, 0, true, 0, {100, 200, 3000, 2000}},
        {"maximised: nothing", automatic, 0, false, 2, {100, 200, 3000, 2000}},
        {"screen / 1.8, also a child", automatic, 1, true, 0, {3200, 2400, 8000, 6000}},
        {"a child in its frame: quarter, centred in the area", automatic, 2, true, 0, {1200, 900, 3600, 2700}},
        {"a child larger than its area: from the area's corner",
         {"Window Width=9000", "Window Height=6000", "Window Top=-1", "Window Left=-1"},
         2,
         true,
         0,
         {0, 0, 9000, 6000}},
        {"a child larger than the screen: the screen's size",
         {"Window Width=300000", "Window Height=300000", "Window Top=-1", "Window Left=-1"},
         2,
         true,
         0,
         {0, 0, 14400, 10800}},
        {"a child in place larger than the screen: the screen's size",
         {"Window Width=300000", "Window Height=16000", "Window Top=-1", "Window Left=-1"},
         0,
         true,
         0,
         {100, 200, 14400, 10800}},
        {"stored values",
         {"Window Width=4000.6", "Window Height=2500", "Window Top=700", "Window Left=900"},
         0,
         false,
         0,
         {900, 700, 4001, 2500}},
        {"a top that is no number is centred",
         {"Window Width=4000", "Window Height=2000", "Window Top=abc", "Window Left=0"},
         0,
         false,
         0,
         {0, 4400, 4000, 2000}},
    };
    // A fresh FakeWindow is made for each case, so each starts from 100, 200, 3000 x 2000 rather
    // than from the last case's result.
    for (const Case& c : cases) {
        FakeWindow w;
        w.child = c.child;
        w.state = c.state;
        const auto table = TableOf(c.table);
        if (c.how == 1)
            mduUILib::RestoreWindowPosition(w, table);
        else if (c.how == 2)
            mduUILib::RestoreChildWindowPlacement(w, table, QSizeF(6000, 4500));
        else
            mduUILib::RestoreWindowPlacement(w, table);
        EXPECT_EQ(w.Rect(), c.expected) << c.what;
    }
}

TEST_F(WindowPlacement, ARestoredWindowIsKeptOnTheScreensThereAreNow)
{
    // These are two areas side by side: the first is 14400 x 10500, and the second runs from x
    // 14400 to 33600 and is 14400 high.
    const std::vector<QRectF> two{{0, 0, 14400, 10500}, {14400, 0, 19200, 14400}};
    struct Case {
        const char* what;
        QRectF window;
        QRectF expected;
    };
    // A window that no area holds is pushed in from the nearest edges, giving 33600-5000 = 28600
    // and 14400-4000 = 10400. One running off the bottom gets a top of 10500-4000 = 6500, and one
    // taller than the area is cut to 10500 at top 0. A window that crosses both screens is left as
    // it is.
    const Case cases[] = {
        {"on the first screen", {1000, 1000, 5000, 4000}, {1000, 1000, 5000, 4000}},
        {"across both screens", {12000, 1000, 5000, 4000}, {12000, 1000, 5000, 4000}},
        {"on a screen that is gone", {40000, 20000, 5000, 4000}, {28600, 10400, 5000, 4000}},
        {"above the first screen", {1000, -3000, 5000, 4000}, {1000, 0, 5000, 4000}},
        {"taller than the screen", {1000, 500, 5000, 12000}, {1000, 0, 5000, 10500}},
        {"half off the bottom", {1000, 9000, 5000, 4000}, {1000, 6500, 5000, 4000}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mduUILib::KeptOnScreens(c.window, two), c.expected) << c.what;
    // With no areas at all, the rectangle comes back unchanged.
    EXPECT_EQ(mduUILib::KeptOnScreens({40000, 0, 10, 10}, {}), QRectF(40000, 0, 10, 10));

    // Through the restore: the window moves, the stored values stay as they were.
    mduUILib::SetAvailableAreasProvider([] { return std::vector<QRectF>{{0, 0, 14400, 10500}}; });
    // Left 20000 lies past the single area, so the 6000 width is placed at 14400-6000 = 8400. The
    // 16000 height is cut to 10500, and the top of -500 is raised to 0.
    auto table = TableOf({"Window Width=6000", "Window Height=16000", "Window Top=-500", "Window Left=20000"});
    FakeWindow w;
    mduUILib::RestoreWindowPlacement(w, table);
    EXPECT_EQ(w.Rect(), QRectF(8400, 0, 6000, 10500));
    // Only the window moves. The table keeps the stored values, so a later save still sees them as
    // they were.
    EXPECT_EQ(mduLib::GetProp("Window Height", table), "16000");
    EXPECT_EQ(mduLib::GetProp("Window Left", table), "20000");
    FakeWindow child;
    child.child = true;
    mduUILib::RestoreWindowPlacement(child, table); // its frame keeps a child in place
    // The child keeps 20000, -500, and its height is cut to the 10800 of the screen size provider,
    // not to the 10500 of the area.
    EXPECT_EQ(child.Rect(), QRectF(20000, -500, 6000, 10800));

    // A window on a screen larger than the first keeps the size it has there, a child too;
    // only what no screen holds is cut to the largest.
    mduUILib::SetAvailableAreasProvider([&] { return two; });
    const auto onSecond = TableOf({"Window Width=16000", "Window Height=13000", "Window Top=500", "Window Left=16000"});
    FakeWindow second;
    mduUILib::RestoreWindowPlacement(second, onSecond);
    // 16000 + 16000 = 32000 and 500 + 13000 = 13500 both fit inside the second area, so nothing is
    // cut even though the first area is smaller.
    EXPECT_EQ(second.Rect(), QRectF(16000, 500, 16000, 13000));
    FakeWindow childOnSecond;
    childOnSecond.child = true;
    mduUILib::RestoreWindowPlacement(childOnSecond, onSecond);
    EXPECT_EQ(childOnSecond.Rect(), QRectF(16000, 500, 16000, 13000));
    FakeWindow larger;
    larger.child = true;
    mduUILib::RestoreWindowPlacement(
        larger, TableOf({"Window Width=300000", "Window Height=300000", "Window Top=0", "Window Left=0"}));
    // The child is too large for every area, so it is cut to the largest one, 19200 x 14400.
    EXPECT_EQ(larger.Rect(), QRectF(0, 0, 19200, 14400));
}

TEST_F(WindowPlacement, TheCloseWritesOnlyTheGeometryIntoTheFileOnDisk)
{
    const QString ini = ProgramFolder() + "/Almanorvique.ini";
    WriteBytes(ini, "Window Width=6000\r\nWindow Height=5000\r\nWindow Top=-1\r\nWindow Left=300\r\n"
                    "Orientation=Center\r\n");
    mduLib::PropertyTable table;
    mduLib::LoadIniFile(ini, table);
    mduLib::SetProp("Orientation", "Portrait Top", table);      // a menu change of a key
    mduLib::SetValue("Default Date Format", "dd.mm.yy", table); // one that adds a key
    FakeWindow w;
    w.l = 1000;
    w.t = 2000;
    w.w = 7500.5f;
    w.h = 5250;
    // Only the four geometry lines of the file change. Left goes from 300 to 1000, width and
    // height follow the window with 7500.5 written as it is, and Top stays -1 because the file
    // held the automatic value there. Neither table change made above reaches the disk.
    mduUILib::SaveWindowPlacement(w, ini, table);
    EXPECT_EQ(ReadBytes(ini), QByteArray("Window Width=7500.5\r\nWindow Height=5250\r\nWindow Top=-1\r\n"
                                         "Window Left=1000\r\nOrientation=Center\r\n"));
    EXPECT_EQ(mduLib::GetProp("Orientation", table), "Portrait Top"); // still in effect until saved

    w.state = 2; // maximised: the file keeps the last normal geometry
    w.l = 0;
    mduUILib::SaveWindowPlacement(w, ini, table);
    // The file is loaded into a fresh table, so the check sees what is on disk and not the table
    // passed to the save.
    EXPECT_EQ(mduLib::GetProp("Window Left",
                              [&] {
                                  mduLib::PropertyTable t;
                                  mduLib::LoadIniFile(ini, t);
                                  return t;
                              }()),
              "1000");

    // No file yet: the whole table goes in, with the geometry.
    const QString fresh = ProgramFolder() + "/fresh.ini";
    w.state = 0;
    auto only = TableOf({"Window Width=6000", "Window Top=-1", "Orientation=Landscape Left", "Window Height=4000"});
    // With no file, the table is written in its own order. Its Top of -1 is kept, width and height
    // come from the window, and the missing Window Left is added at the end with the window's 0.
    mduUILib::SaveWindowPlacement(w, fresh, only);
    EXPECT_EQ(ReadBytes(fresh), QByteArray("Window Width=7500.5\r\nWindow Top=-1\r\nOrientation=Landscape Left\r\n"
                                           "Window Height=5250\r\nWindow Left=0\r\n"));

    // No file and no settings (the template could not be copied): no file of the place
    // alone, which would keep the template from being copied at the next start.
    const QString never = ProgramFolder() + "/never.ini";
    mduLib::PropertyTable empty(5);
    // The save still reports success even though nothing is written.
    EXPECT_TRUE(mduUILib::SaveWindowPlacement(w, never, empty));
    EXPECT_FALSE(QFileInfo::exists(never));
}

TEST_F(WindowPlacement, AFileWithLfLineEndsKeepsEveryLineAtTheClose)
{
    // As a Linux editor writes it: the geometry goes in, every other line stays, and the
    // file keeps its line ends.
    const QString ini = ProgramFolder() + "/Almanorvique.ini";
    WriteBytes(ini, "Window Width=6000\nWindow Height=5000\nWindow Top=-1\nWindow Left=300\n"
                    "Orientation=Center\nBack Color=255\n");
    mduLib::PropertyTable table;
    mduLib::LoadIniFile(ini, table);
    FakeWindow w;
    w.l = 1000;
    w.t = 2000;
    w.w = 7500;
    w.h = 5250;
    // The LF line ends and the Back Color line come through unchanged; only the geometry values
    // differ.
    mduUILib::SaveWindowPlacement(w, ini, table);
    EXPECT_EQ(ReadBytes(ini), QByteArray("Window Width=7500\nWindow Height=5250\nWindow Top=-1\nWindow Left=1000\n"
                                         "Orientation=Center\nBack Color=255\n"));
}

TEST_F(WindowPlacement, EnableFormWindowTellsTheWindowAndAnswersTheValue)
{
    FakeWindow w;
    // The answer is the value passed in, and the window's enabled field shows that the call
    // reached it.
    EXPECT_FALSE(mduUILib::EnableFormWindow(w, false));
    EXPECT_FALSE(w.enabled);
    EXPECT_TRUE(mduUILib::EnableFormWindow(w, true));
    EXPECT_TRUE(w.enabled);
}

TEST_F(WindowPlacement, ASizeBelowTheMinimumIsPlacedAutomatically)
{
    // A settings file without its geometry keys reads "0": that must not give a 1x1 window.
    mduUILib::SetScreenSizeProvider([] { return QSizeF(16000, 12000); });
    // This screen gives an automatic size of 16000/4 = 4000 by 12000/4 = 3000, which the cases
    // check against.
    const struct {
        const char* stored; // nullptr: no such key
        float standalone;   // width a standalone window gets (16000 / 4 when automatic)
    } cases[] = {{"-1", 4000}, {nullptr, 4000}, {"0", 4000},    {"1", 4000},      {"1499", 4000},
                 {"-5", 4000}, {"junk", 4000},  {"1500", 1500}, {"6000.4", 6000}, {"7000 twips", 7000}};
    // Anything missing, not a number, or below 1500 is treated as automatic: "1499", "0", "-5" and
    // "junk" all give 4000. "6000.4" gives 6000, and "7000 twips" gives 7000 from its leading
    // number, so 1500 is the smallest size kept.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "(missing)");
        mduLib::PropertyTable table;
        table.Create(1);
        if (c.stored) {
            mduLib::SetValue("Window Width", c.stored, table);
            mduLib::SetValue("Window Height", c.stored, table);
        }
        mduLib::SetValue("Window Top", "100", table);
        mduLib::SetValue("Window Left", "200", table);
        FakeWindow w;
        mduUILib::RestoreWindowPlacement(w, table);
        EXPECT_EQ(w.w, c.standalone);
        // Both keys hold the same text, so a stored size applies to the height as well. Only the
        // automatic height differs, at 3000.
        EXPECT_EQ(w.h, c.standalone == 4000 ? 3000 : c.standalone);
        EXPECT_EQ(w.t, 100);
        EXPECT_EQ(w.l, 200);

        FakeWindow child;
        child.child = true;
        mduUILib::RestoreWindowPlacement(child, table);
        // A child given the automatic size keeps the 3000 width it started with.
        EXPECT_EQ(child.w, c.standalone == 4000 ? FakeWindow{}.w : c.standalone); // automatic leaves a child alone

        FakeWindow central;
        mduUILib::RestoreWindowPosition(central, table);
        // The position restore gives 16000/1.8, about 8888.9, which is why this check is a float
        // comparison.
        EXPECT_FLOAT_EQ(central.w, c.standalone == 4000 ? 16000 / 1.8f : c.standalone);
    }
}

TEST_F(WindowPlacement, ASizeBelowTheMinimumIsNeverWrittenBack)
{
    const QString file = Path("Almanorvique.ini");
    const struct {
        const char* stored;
        float width;
        const char* written;
    } cases[] = {
        {"0", 5000, "0"},                                                   // read as automatic: stays as it was
        {"1499", 5000, "1499"}, {"-1", 5000, "-1"}, {"6000", 5000, "5000"}, // a usable size follows the window
        {"6000", 1, "6000"}, // a window squeezed to nothing keeps the last usable size
        {"6000", 1500, "1500"},
    };
    // Top and Left always follow the window, so 0 becomes 10 and 20. Width and height follow only
    // when the window is at least 1500 and the file's value is not below the minimum. So 5000
    // replaces 6000, a width of 1 leaves 6000, and 0, 1499 and -1 stay as they were.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " -> " + std::to_string(c.width));
        WriteBytes(file, QByteArray("Window Width=") + c.stored + "\r\nWindow Height=" + c.stored +
                             "\r\nWindow Top=0\r\nWindow Left=0\r\n");
        // The table is left empty. Because the file already exists, only its geometry lines
        // change.
        mduLib::PropertyTable table;
        FakeWindow w;
        w.w = w.h = c.width;
        w.t = 10;
        w.l = 20;
        mduUILib::SaveWindowPlacement(w, file, table);
        EXPECT_EQ(ReadBytes(file), QByteArray("Window Width=") + c.written + "\r\nWindow Height=" + c.written +
                                       "\r\nWindow Top=10\r\nWindow Left=20\r\n");
    }
}

} // namespace
