#include "core/app_identity.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/program_path.h"
#include "core/settings_store.h"
#include "core/window_placement.h"
#include "support/full_disk.h"
#include "support/test_folders.h"
#include "support/utf16_bytes.h"
#include "system/clock.h"
#include "system/message_box.h"
#include "system/program_end.h"
#include "tests/support/calendar_points.h"
#include "ui/event_guard.h"
#include "ui/menu_items.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QRandomGenerator>
#include <QTest>
#include <gtest/gtest.h>

using namespace mduAlmanorvqueLib;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {
void MovePointer(QWidget* w, QPoint to)
{
    QMouseEvent e(QEvent::MouseMove, QPointF(to), QPointF(w->mapToGlobal(to)), Qt::NoButton, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

using testsupport::TestCalendar;
} // namespace

class CalendarLifecycle : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        CopyShippedData({"ini"});
        SetupDataFolders();
        platform::ResetProgramEnded();
        platform::SetEndProgramHandler([this] { ++ended_; });
    }
    void TearDown() override
    {
        platform::SetEndProgramHandler(nullptr);
        platform::ResetProgramEnded();
        ProgramFolderTest::TearDown();
    }
    QString Country(const QString& f = {}) const { return Path("tester/United Kingdom/" + f); }
    // A window shown on a fixed date, not yet through its first tick.
    std::unique_ptr<TestCalendar> Open(int style = 0, QDate start = QDate(2026, 3, 15))
    {
        auto w = std::make_unique<TestCalendar>();
        w->ShowMe(style, start);
        return w;
    }

    // More lines than a table holds.
    static QByteArray TooLongToReadWhole()
    {
        QByteArray big;
        for (int i = 0; i < 33000; ++i)
            big += "Activity:" + QByteArray::number(i) + "=x\r\n";
        return big;
    }
    // Two windows past their full load, holding the same year tables.
    std::pair<std::unique_ptr<TestCalendar>, std::unique_ptr<TestCalendar>> OpenTwoRunning()
    {
        auto w = Open();
        auto other = Open();
        w->Timer1.Fire();
        other->Timer1.Fire();
        return {std::move(w), std::move(other)};
    }

    platform::FixedClock clock_{QDateTime(QDate(2026, 3, 15), QTime(10, 0))};
    platform::ScriptedMessageBox boxes_;
    int ended_ = 0;
};

TEST_F(CalendarLifecycle, AFirstStartCopiesTheTemplateAndLoadsIt)
{
    auto w = Open();
    EXPECT_TRUE(QFileInfo(Country()).isDir());
    EXPECT_EQ(gRegion, "United Kingdom");
    EXPECT_EQ(gIniFile, Country("Almanorvique.ini"));
    EXPECT_EQ(ReadBytes(gIniFile), ReadBytes(Path("ini/Almanorvique.ini")));
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Portrait Top");
    EXPECT_EQ(w->Tag, "0");
    EXPECT_EQ(w->DisplayedDate(), QDate(2026, 3, 15));
    EXPECT_EQ(w->lblYear.Caption(), "2026");
    EXPECT_FALSE(w->IsShown()) << "a window of its own is shown by the full load";
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kFullLoad);
    EXPECT_EQ(w->Timer1.Interval(), 1);
    EXPECT_EQ(w->IniFilePath(), ""); // only a child window keeps its own path
}

TEST_F(CalendarLifecycle, AnExistingSettingsFileIsKeptUnlessTheTemplateIsNewer)
{
    const struct {
        qint64 templateAge, fileAge; // seconds from now
        bool keepUserFile;
    } cases[] = {{-3600, -60, true}, {-60, -60, true}};
    for (const auto& c : cases) {
        WriteBytes(Country("Almanorvique.ini"), "Orientation=Center,Center\r\nMine=1\r\n");
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), c.templateAge);
        testsupport::SetFileAge(Country("Almanorvique.ini"), c.fileAge);
        auto w = Open();
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Center");
        EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), QByteArray("Orientation=Center,Center\r\nMine=1\r\n"));
        w->Unload();
    }
}

TEST_F(CalendarLifecycle, WithoutTemplateAndFileTheSettingsStayEmpty)
{
    QFile::remove(Path("ini/Almanorvique.ini"));
    auto w = Open();
    EXPECT_FALSE(QFileInfo::exists(Country("Almanorvique.ini")));
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "0");
    EXPECT_EQ(w->Properties().UBound(), 5);

    // A missing template beside an existing file leaves the file as it is.
    WriteBytes(Country("Almanorvique.ini"), "Orientation=Center\r\n");
    auto v = Open();
    EXPECT_EQ(mduLib::GetProp("Orientation", v->Properties()), "Center");
}

TEST_F(CalendarLifecycle, TheTimerRunsTheFullLoadOnceThenRunning)
{
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/04=Fool\r\n");
    auto w = Open();
    EXPECT_EQ(mduLib::GetValue("01/04", gPersonalDates, "Caption"), ""); // not before the first tick
    w->Timer1.Fire();
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    EXPECT_EQ(w->Timer1.Interval(), 100);
    EXPECT_EQ(mduLib::GetValue("01/04", gPersonalDates, "Caption"), "Fool");
    EXPECT_TRUE(gPersonalDatesLoaded);
    EXPECT_EQ(mduLib::GetStoredProgramPath(), ProgramFolder());
    w->Timer1.Fire(); // running ticks leave the state alone
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    EXPECT_EQ(w->Timer1.Interval(), 100);
}

namespace {
// What the window was like each time it was shown, and how often it was hidden after.
struct ShowWatch : QObject {
    std::vector<std::pair<Qt::WindowFlags, Qt::WindowStates>> shows;
    int hidesAfter = 0;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() == QEvent::Show)
            shows.emplace_back(w->windowFlags(), w->windowState());
        else if (e->type() == QEvent::Hide && !shows.empty())
            ++hidesAfter;
        return false;
    }
};
} // namespace

TEST_F(CalendarLifecycle, TheWindowIsFirstShownWithTheFrameAndStateOfItsSettings)
{
    // Frame settings make the native window again: a window shown before them would be
    // hidden and shown again (faster than a desktop answers) and first flash framed.
    const struct {
        const char* settings;
        bool frameless, onTop;
        Qt::WindowState state;
    } cases[] = {
        {"Window States=Maximized\r\n", false, true, Qt::WindowMaximized},
        {"Window Title Bar=No\r\n", true, false, Qt::WindowNoState},
        {"Window Title Bar=No\r\nWindow States=Maximized\r\n", true, true, Qt::WindowMaximized},
    };
    for (const auto& c : cases) {
        WriteBytes(Country("Almanorvique.ini"), c.settings);
        auto w = Open();
        ShowWatch watch;
        w->installEventFilter(&watch);
        EXPECT_FALSE(w->IsShown()) << c.settings;
        w->Timer1.Fire();
        QTest::qWait(20);
        ASSERT_EQ(watch.shows.size(), 1u) << c.settings;
        EXPECT_EQ(watch.hidesAfter, 0) << c.settings;
        const auto [flags, state] = watch.shows.front();
        EXPECT_EQ(!flags.testFlag(Qt::WindowTitleHint), c.frameless) << c.settings;
        EXPECT_EQ(flags.testFlag(Qt::WindowStaysOnTopHint), c.onTop) << c.settings;
        EXPECT_EQ(state, c.state) << c.settings;
        EXPECT_EQ(w->windowFlags(), flags) << c.settings;
        w->removeEventFilter(&watch);
    }
}

TEST_F(CalendarLifecycle, TheStayTimeClosesAWindowStartedWithACommandLine)
{
    const struct {
        const char* commandLine;
        qint64 after;
        bool closes;
    } cases[] = {{"Almanorvique", 60, false}, {"Almanorvique", 61, true}, {"", 3600, false}};
    for (const auto& c : cases) {
        ended_ = 0;
        appinfo::SetCommandLine(c.commandLine);
        auto w = Open();
        w->Timer1.Fire();
        mduLib::SetValue("Stay Time", "60,0,30,60,300", w->Properties());
        clock_.AdvanceSeconds(c.after);
        w->Timer1.Fire();
        EXPECT_EQ(ended_, c.closes ? 1 : 0) << c.commandLine << " " << c.after;
        EXPECT_EQ(w->IsLoaded(), !c.closes);
        clock_.AdvanceSeconds(-c.after);
    }
    appinfo::SetCommandLine(QString());
}

TEST_F(CalendarLifecycle, ABurstOfResizesGivesOneReLayout)
{
    auto w = Open();
    w->Timer1.Fire();
    ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    w->SetWidth(w->Width() + 300);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kResizeSettle);
    EXPECT_EQ(w->Timer1.Interval(), 300);
    w->SetWidth(w->Width() + 300); // no new delay within the burst
    w->SetHeight(w->Height() + 300);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kResizeSettle);
    w->Timer1.Fire(); // the re-layout
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kLaidOut);
    EXPECT_EQ(w->Timer1.Interval(), 100);
    w->Timer1.Fire();
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    // A resize right after the re-layout only returns to running.
    w->SetWidth(w->Width() + 300);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kResizeSettle);
    w->Timer1.Fire();
    w->SetWidth(w->Width() + 300);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    // Before the first tick a resize changes nothing.
    auto v = Open();
    v->SetWidth(v->Width() + 300);
    EXPECT_EQ(v->FormState(), frmAlmanorvique::kFullLoad);
    EXPECT_EQ(v->Timer1.Interval(), 1);
}

TEST_F(CalendarLifecycle, TheScreenSaverEndsOnAHorizontalMoveOfMoreThan20Twips)
{
    const struct {
        float second;
        bool ends;
    } cases[] = {{1020, false}, {980, false}, {1021, true}, {979, true}};
    for (const auto& c : cases) {
        ended_ = 0;
        platform::ResetProgramEnded();
        auto w = Open(5);
        w->Timer1.Fire();
        ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        w->CheckScreenSaverExit(1000);
        w->CheckScreenSaverExit(c.second);
        EXPECT_EQ(ended_, c.ends ? 1 : 0) << c.second;
        w->Unload();
    }
}

TEST_F(CalendarLifecycle, ThePointerEndsTheScreenSaverOnlySidewaysFromImageToImage)
{
    // The picture lies at 100,50 to 300,200 (pixels) over the backdrop, which fills the window.
    const struct {
        QPoint from, to;
        bool ends;
    } cases[] = {
        {{50, 50}, {51, 50}, false},     {{50, 50}, {50, 120}, false},    {{50, 50}, {52, 50}, true},
        {{50, 50}, {48, 80}, true},      {{150, 100}, {150, 300}, false}, // down from the picture
        {{150, 300}, {150, 100}, false}, {{150, 100}, {152, 300}, true},  {{150, 100}, {151, 120}, false},
    };
    for (const auto& c : cases) {
        ended_ = 0;
        platform::ResetProgramEnded();
        auto w = Open(5);
        w->Timer1.Fire();
        QCoreApplication::processEvents(); // the maximised window's resize: one re-layout
        for (int i = 0; i < 3 && w->FormState() != frmAlmanorvique::kRunning; ++i)
            w->Timer1.Fire();
        ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        platform::Image& backdrop = w->imgCalendar(2);
        backdrop.Move(0, 0, w->ScaleWidth(), w->ScaleHeight());
        backdrop.ZOrder(0);
        ASSERT_TRUE(backdrop.Visible());
        platform::Image& picture = w->imgCalendar(0);
        picture.Move(1500, 750, 3000, 2250);
        picture.SetVisible(true);
        picture.ZOrder(0);
        MovePointer(w.get(), c.from);
        MovePointer(w.get(), c.to);
        EXPECT_EQ(ended_, c.ends ? 1 : 0) << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
        w->Unload();
    }
}

TEST_F(CalendarLifecycle, TheScreenSaverExitNeedsARunningScreenSaver)
{
    auto starting = Open(5);
    starting->CheckScreenSaverExit(1000);
    starting->CheckScreenSaverExit(5000);
    QTest::keyClick(starting.get(), Qt::Key_A);
    EXPECT_EQ(ended_, 0); // still loading

    auto normal = Open(0);
    normal->Timer1.Fire();
    normal->CheckScreenSaverExit(1000);
    normal->CheckScreenSaverExit(5000);
    QTest::keyClick(normal.get(), Qt::Key_A);
    EXPECT_EQ(ended_, 0);
}

TEST_F(CalendarLifecycle, AKeyEndsTheScreenSaverAndNothingIsWritten)
{
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/04=Fool\r\n");
    auto w = Open(5);
    w->Timer1.Fire();
    mduLib::SetValue("02/04", "Changed", gPersonalDates, "Caption");
    const QByteArray settings = ReadBytes(Country("Almanorvique.ini"));
    const QByteArray year = ReadBytes(Country("2026"));
    QTest::keyClick(w.get(), Qt::Key_Space);
    EXPECT_EQ(ended_, 1);
    EXPECT_EQ(w->WindowState(), platform::vbMaximized);
    w->Unload(); // the desktop closing the window afterwards
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:01/04=Fool\r\n"));
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), settings);
    EXPECT_EQ(ReadBytes(Country("2026")), year);
}

TEST_F(CalendarLifecycle, UnloadWritesThePersonalDatesAndTheThreeYearFiles)
{
    auto w = Open();
    w->Timer1.Fire();
    mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption");
    mduLib::SetValue("06/03", "Year entry", w->YearDates(), "Caption");
    w->CloseDown_Click();
    EXPECT_EQ(ended_, 1);
    EXPECT_FALSE(w->IsLoaded());
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:05/03=Mine\r\n"));
    EXPECT_TRUE(ReadBytes(Country("2026")).split('\n').contains("Caption:06/03=Year entry\r"));
    EXPECT_TRUE(QFileInfo::exists(Country("2025")));
    EXPECT_TRUE(QFileInfo::exists(Country("2027")));
}

TEST_F(CalendarLifecycle, AnEarlyCloseKeepsTheDateFiles)
{
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/04=Fool\r\n");
    WriteBytes(Country("2026"), "PCaption:25/12=Christmas Day\r\n");
    auto w = Open();
    w->Unload(platform::vbFormControlMenu); // closed before the first tick
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:01/04=Fool\r\n"));
    EXPECT_EQ(ReadBytes(Country("2026")), QByteArray("PCaption:25/12=Christmas Day\r\n"));

    // A window created later empties the shared table again: it is not written either.
    auto first = Open();
    first->Timer1.Fire();
    auto second = std::make_unique<TestCalendar>();
    first->Unload();
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:01/04=Fool\r\n"));
}

TEST_F(CalendarLifecycle, ADateFileReadOnlyInPartIsNotWrittenBack)
{
    // More lines than a table holds: the part that was read must not replace the file.
    const QByteArray big = TooLongToReadWhole();
    WriteBytes(Path("tester/PersonalDates"), big);
    WriteBytes(Country("2026"), big);
    auto w = Open();
    w->Timer1.Fire();
    w->Unload();
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), big);
    EXPECT_EQ(ReadBytes(Country("2026")), big);
    EXPECT_TRUE(QFileInfo::exists(Country("2025"))); // the readable ones are written
}

TEST_F(CalendarLifecycle, YearEntriesThatCannotBeWrittenAreSaidAtTheClose)
{
    // A year file too long to read whole, and this run gave that year an entry: the close
    // must not drop it silently, nor cut the file.
    const QByteArray big = TooLongToReadWhole();
    WriteBytes(Country("2026"), big);
    auto w = Open();
    w->Timer1.Fire();
    mduLib::SetValue("5", "Changed in this run", w->YearDates(), "Activity"); // the table is full
    boxes_.QueueAnswer(platform::vbNo);
    w->CloseDown_Click();
    ASSERT_EQ(boxes_.Shown().size(), 1u) << "closed without a word";
    EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(Country("2026")));
    EXPECT_TRUE(boxes_.Shown()[0].prompt.contains("could not be saved"));
    EXPECT_FALSE(w->IsLoaded()); // "No" closes anyway
    EXPECT_EQ(ReadBytes(Country("2026")), big);
}

// Date files that are no text files (a pipe, a link to a device, a folder, a file over the
// bound, lines holding a NUL) are neither waited on, nor read, nor made anew over: the window
// runs without their dates, and the dates given to them are said at the close, each file
// staying as it was.
TEST_F(CalendarLifecycle, DateFilesThatAreNoTextFilesAreNeitherWaitedOnNorWrittenOver)
{
    const QStringList files = {Path("tester/PersonalDates"), Country("2026")};
    for (const auto& c : testsupport::NoTextFiles("Caption:05/03=Theirs\r\n")) {
        SCOPED_TRACE(c.what);
        // A new run: no dates left over from the last case, and not ended by its close.
        ResetRunState();
        SetupDataFolders();
        platform::ResetProgramEnded();
        QDir(Path("tester")).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Country()));
        QStringList before;
        for (const QString& f : files) {
            c.make(f);
            before << testsupport::WhatLiesAt(f);
        }
        boxes_.Clear();
        auto w = Open();
        w->Timer1.Fire();
        EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
        EXPECT_EQ(mduLib::GetValue("05/03", gPersonalDates, "Caption"), "");
        EXPECT_EQ(mduLib::GetValue("05/03", w->YearDates(), "Caption"), "");
        EXPECT_TRUE(QFileInfo::exists(Country("2025"))); // the other years are made as ever
        testing::internal::CaptureStderr();
        platform::Guarded("test", [&] {
            mduLib::SetValue("07/03", "Mine", gPersonalDates, "Caption");
            mduLib::SetValue("06/03", "A note", w->YearDates(), "Activity");
        });
        boxes_.QueueAnswer(platform::vbNo);
        w->CloseDown_Click();
        testing::internal::GetCapturedStderr();
        EXPECT_FALSE(w->IsLoaded());
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        const QString said = boxes_.Shown()[0].prompt;
        for (const QString& f : files)
            EXPECT_TRUE(said.contains(f)) << said.toStdString();
        EXPECT_EQ(said.count(c.why), 2) << said.toStdString();
        QStringList after;
        for (const QString& f : files)
            after << testsupport::WhatLiesAt(f);
        EXPECT_EQ(after, before);
    }
}

TEST_F(CalendarLifecycle, ADateChangeIsWrittenBeforeItsEventEnds)
{
    // So that a run that ends without closing its window right after (the display lost, a
    // kill) keeps it: the day menu's choice is in the file when the click has been handled.
    auto w = Open();
    w->Timer1.Fire();
    ASSERT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    platform::ScriptedMenus menus;
    menus.Pick("Set Date Caption/Birthday");
    const QPoint cell =
        testsupport::Pixels(testsupport::BarePointOf(*w, w->lblDate(testsupport::CellOf(*w, {2026, 3, 5}))));
    QTest::mousePress(w.get(), Qt::RightButton, {}, cell);
    QTest::mouseRelease(w.get(), Qt::RightButton, {}, cell);
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:05/03=Birthday\r\n"));
    EXPECT_FALSE(gPersonalDates.Changed());

    // A note, and another program's line written meanwhile: that stays, only the changes go in.
    WriteBytes(Path("tester/PersonalDates"), "Caption:05/03=Birthday\r\nCaption:01/01=Theirs\r\n");
    platform::Guarded("test", [&] {
        mduLib::SetValue("07/03", "More", gPersonalDates, "Caption");
        mduLib::SetValue("06/03", "A note", w->YearDates(), "Activity");
    });
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")),
              QByteArray("Caption:05/03=Birthday\r\nCaption:01/01=Theirs\r\nCaption:07/03=More\r\n"));
    EXPECT_TRUE(ReadBytes(Country("2026")).contains("Activity:06/03=A note\r\n"));
    EXPECT_FALSE(w->YearDates().Changed());
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(CalendarLifecycle, AWriteOfItsOwnAccordThatFailsIsSaidOnceAndTheCloseAsks)
{
    const QByteArray big = TooLongToReadWhole();
    WriteBytes(Country("2026"), big);
    // Two windows of one year hold one table, as the frame's month windows do.
    auto [w, other] = OpenTwoRunning();
    ASSERT_EQ(&w->YearDates(), &other->YearDates());
    testing::internal::CaptureStderr();
    platform::Guarded("test", [&] { mduLib::SetValue("5", "Changed in this run", w->YearDates(), "Activity"); });
    w->Timer1.Fire();
    other->Timer1.Fire();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(QString::fromStdString(said).count("dates not saved yet"), 1) << said; // refused: not read whole
    EXPECT_TRUE(QString::fromStdString(said).contains(Country("2026"))) << said;
    EXPECT_EQ(ReadBytes(Country("2026")), big);
    EXPECT_TRUE(boxes_.Shown().empty()) << "a write of its own accord asks nothing";

    // The file becomes readable: nothing tries again while the table did not change ...
    WriteBytes(Country("2026"), "Activity:1=x\r\n");
    w->Timer1.Fire();
    EXPECT_EQ(ReadBytes(Country("2026")), "Activity:1=x\r\n");
    // ... a change of the table does, and the close finds nothing left to ask about.
    platform::Guarded("test", [&] { mduLib::SetValue("6", "And this", w->YearDates(), "Activity"); });
    EXPECT_TRUE(ReadBytes(Country("2026")).contains("Activity:5=Changed in this run\r\n"));
    EXPECT_TRUE(ReadBytes(Country("2026")).contains("Activity:6=And this\r\n"));
    other->CloseDown_Click();
    w->CloseDown_Click();
    EXPECT_TRUE(boxes_.Shown().empty());
}

TEST_F(CalendarLifecycle, AWriteOfItsOwnAccordIsNotRepeatedForATableThatChangedBack)
{
    // A caption given and taken back while the personal dates cannot be written: each is
    // said once, and the ticks after it do not try again.
    auto w = Open();
    w->Timer1.Fire();
    // Gone, and in its place a link another account owns, which no write goes through.
    QFile::remove(Path("tester/PersonalDates"));
    if (!QFile::link(Path("nowhere"), Path("tester/PersonalDates")) ||
        !testsupport::GiveAway(Path("tester/PersonalDates")))
        GTEST_SKIP() << "this account cannot give a file to another";
    testing::internal::CaptureStderr();
    platform::Guarded("test", [&] { mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption"); });
    platform::Guarded("test", [&] { mduLib::ClearEntry("05/03", gPersonalDates, "Caption"); });
    for (int i = 0; i < 3; ++i)
        w->Timer1.Fire();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_EQ(said.count("dates not saved yet"), 1) << said.toStdString();
    EXPECT_EQ(said.count("could not be made"), 1) << said.toStdString();
}

TEST_F(CalendarLifecycle, NothingIsWrittenOfItsOwnAccordBeforeTheFullLoad)
{
    auto w = Open();
    ASSERT_EQ(w->FormState(), frmAlmanorvique::kFullLoad);
    const QByteArray before = ReadBytes(Path("tester/PersonalDates"));
    platform::Guarded("test", [&] { mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption"); });
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), before);
}

TEST_F(CalendarLifecycle, TheDatesOfTheLastYearAreWrittenToo)
{
    // The year after 9999 has no file of its own to take changes; 9999's are kept.
    auto w = Open(0, QDate(9999, 12, 15));
    w->Timer1.Fire();
    platform::Guarded("test", [&] { mduLib::SetValue("31/12", "Last", w->YearDates(), "Activity"); });
    EXPECT_TRUE(ReadBytes(Country("9999")).contains("Activity:31/12=Last\r\n"));
    mduLib::SetValue("30/12", "Closing", w->YearDates(), "Activity");
    w->CloseDown_Click();
    EXPECT_TRUE(ReadBytes(Country("9999")).contains("Activity:30/12=Closing\r\n"));
}

TEST_F(CalendarLifecycle, WhileAWindowAsksAboutAFileTheOthersLeaveItToTheAnswer)
{
    const QByteArray big = TooLongToReadWhole();
    WriteBytes(Country("2026"), big);
    auto [w, other] = OpenTwoRunning();
    mduLib::SetValue("5", "Changed in this run", w->YearDates(), "Activity");
    testing::internal::CaptureStderr();
    boxes_.WhileShown([&] { other->Timer1.Fire(); }); // the other window's tick under the question
    boxes_.QueueAnswer(platform::vbNo);
    w->CloseDown_Click();
    boxes_.WhileShown(nullptr);
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(QString::fromStdString(said).count("dates not saved yet"), 0) << said;
    EXPECT_EQ(ReadBytes(Country("2026")), big);
}

TEST_F(CalendarLifecycle, AScreenSaverRunWritesNoDateOfItsOwnAccord)
{
    auto w = Open(frmAlmanorvique::kScreenSaverStyle);
    w->Timer1.Fire();
    const QByteArray before = ReadBytes(Path("tester/PersonalDates"));
    platform::Guarded("test", [&] { mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption"); });
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), before);
}

TEST_F(CalendarLifecycle, AFirstPointerPositionOfZeroCounts)
{
    auto w = Open(5);
    w->Timer1.Fire();
    QCoreApplication::processEvents();
    for (int i = 0; i < 3 && w->FormState() != frmAlmanorvique::kRunning; ++i)
        w->Timer1.Fire();
    w->CheckScreenSaverExit(0);
    w->CheckScreenSaverExit(100);
    EXPECT_EQ(ended_, 1);
}

TEST_F(CalendarLifecycle, TheSingleWindowSavesItsPlacement)
{
    WriteBytes(Country("Almanorvique.ini"), "Window Width=6000\r\nWindow Height=5000\r\nWindow Top=-1\r\n"
                                            "Window Left=300\r\nOrientation=Center\r\n");
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
    auto w = Open();
    EXPECT_EQ(w->Width(), 6000);
    EXPECT_EQ(w->Height(), 5000);
    EXPECT_EQ(w->Left(), 300);
    w->Timer1.Fire();
    mduLib::SetProp("Orientation", "Portrait Top", w->Properties()); // a menu change, not saved
    w->Move(1500, 1200, 7500, 5250);
    w->Unload();
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")),
              QByteArray("Window Width=7500\r\nWindow Height=5250\r\nWindow Top=-1\r\nWindow Left=1500\r\n"
                         "Orientation=Center\r\n"));
}

TEST_F(CalendarLifecycle, ASettingsFileWithoutItsSizeGivesAnAutomaticSizeAndKeepsIt)
{
    const float autoWidth = static_cast<float>(mduUILib::ScreenSizeTwips().width() / 4);
    const float autoHeight = static_cast<float>(mduUILib::ScreenSizeTwips().height() / 4);
    for (const QByteArray& file : {QByteArray("Orientation=Center\r\n"),
                                   QByteArray("Window Width=0\r\nWindow Height=0\r\nOrientation=Center\r\n")}) {
        SCOPED_TRACE(file.toStdString());
        WriteBytes(Country("Almanorvique.ini"), file);
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
        for (int run = 0; run < 2; ++run) { // the second start finds what the first one wrote
            auto w = Open();
            EXPECT_EQ(w->Width(), autoWidth);
            EXPECT_EQ(w->Height(), autoHeight);
            w->Timer1.Fire();
            w->SetCalendarSize();
            EXPECT_EQ(w->Width(), autoWidth);
            EXPECT_EQ(w->Height(), autoHeight);
            w->Unload();
            mduLib::PropertyTable saved;
            mduLib::LoadIniFile(Country("Almanorvique.ini"), saved);
            EXPECT_EQ(mduLib::GetProp("Window Width", saved), "0"); // nothing below the minimum written
            EXPECT_EQ(mduLib::GetProp("Window Height", saved), "0");
        }
    }
}

TEST_F(CalendarLifecycle, ChildWindowSizeFollowsItsCellAndItsSettings)
{
    const struct {
        const char* width;
        float cell;
        float expected;
    } cases[] = {{"-1", 6000, 6000}, {"8000", 6000, 8000}, {"4000", 6000, 6000}};
    for (const auto& c : cases) {
        TestCalendar w;
        w.SetMDIChild(true);
        mduLib::SetValue("Window Width", c.width, w.Properties());
        mduLib::SetValue("Window Height", c.width, w.Properties());
        w.SetMDIChildSize(100, 200, c.cell, c.cell);
        w.SetCalendarSize();
        EXPECT_EQ(w.Width(), c.expected) << c.width;
        EXPECT_EQ(w.Height(), c.expected) << c.width;
    }
    // A size past the screen's, as a settings file may hold, grows it to the screen's only.
    TestCalendar large;
    large.SetMDIChild(true);
    mduLib::SetValue("Window Width", "300000", large.Properties());
    mduLib::SetValue("Window Height", "300000", large.Properties());
    large.SetMDIChildSize(100, 200, 6000, 6000);
    large.SetCalendarSize();
    EXPECT_FLOAT_EQ(large.Width(), static_cast<float>(mduUILib::ScreenSizeTwips().width()));
    EXPECT_FLOAT_EQ(large.Height(), static_cast<float>(mduUILib::ScreenSizeTwips().height()));
    // In a frame on a screen larger than the first, to that screen's size.
    const QSizeF screen = mduUILib::ScreenSizeTwips();
    const QRectF larger(screen.width(), 0, screen.width() * 2, screen.height() * 1.5);
    mduUILib::SetAvailableAreasProvider([&] { return std::vector<QRectF>{{QPointF(0, 0), screen}, larger}; });
    large.SetCalendarSize();
    mduUILib::SetAvailableAreasProvider(nullptr);
    EXPECT_FLOAT_EQ(large.Width(), static_cast<float>(larger.width()));
    EXPECT_FLOAT_EQ(large.Height(), static_cast<float>(larger.height()));
    TestCalendar single;
    mduLib::SetValue("Window Width", "-1", single.Properties());
    mduLib::SetValue("Window Height", "junk", single.Properties());
    const float h = single.Height();
    single.SetCalendarSize();
    EXPECT_FLOAT_EQ(single.Width(), static_cast<float>(mduUILib::ScreenSizeTwips().width() / 4));
    EXPECT_EQ(single.Height(), h); // a failing step is skipped
}

TEST_F(CalendarLifecycle, AMonthWindowGrowsWithTheFocusAndShrinksBackIntoItsCell)
{
    auto frame = std::make_unique<TestCalendar>();
    auto w = std::make_unique<TestCalendar>();
    w->ShowMeMDIChild(frame.get(), 0, QDate(2026, 3, 1));
    EXPECT_EQ(w->ParentForm(), frame.get());
    EXPECT_EQ(w->IniFilePath(), Country("3.ini"));
    EXPECT_EQ(gIniFile, Country("3.ini"));
    w->Timer1.Fire();
    mduLib::SetValue("Window Width", "8000", w->Properties());
    mduLib::SetValue("Window Height", "7000", w->Properties());
    w->SetMDIChildSize(0, 0, 4000, 3000);
    w->Form_GotFocus();
    EXPECT_EQ(w->Width(), 8000);
    EXPECT_EQ(w->Height(), 7000);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kResizeSettle); // growing is a resize: the page is laid out again
    w->Timer1.Fire();
    w->Timer1.Fire();
    w->Form_LostFocus();
    EXPECT_EQ(w->Width(), 4000);
    EXPECT_EQ(w->Height(), 3000);
    w->Timer1.Fire();
    w->Timer1.Fire();
    w->Form_GotFocus();
    w->Timer1.Fire();
    w->Timer1.Fire();
    w->txtMsg.SetVisible(true); // an open note keeps the size
    w->Form_LostFocus();
    EXPECT_EQ(w->Width(), 8000);
}

// A month window goes back into its cell on losing the focus only when the frame gave it
// one with a width and a height: a frame squeezed until a cell has none leaves the window
// as it is, instead of shrinking it to nothing.
TEST_F(CalendarLifecycle, AMonthWindowKeepsItsSizeOnFocusLossWithoutAWholeCell)
{
    const struct {
        float width, height; // the cell
        bool backIntoCell;
    } cases[] = {{4000, 3000, true}, {4000, 0, false}, {0, 3000, false}, {0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        auto frame = std::make_unique<TestCalendar>();
        auto w = std::make_unique<TestCalendar>();
        w->ShowMeMDIChild(frame.get(), 0, QDate(2026, 3, 1));
        w->Timer1.Fire();
        w->Move(100, 200, 8000, 7000);
        w->Timer1.Fire(); // the re-layout after that resize
        w->Timer1.Fire();
        w->SetMDIChildSize(0, 0, c.width, c.height);
        w->Form_LostFocus();
        EXPECT_EQ(QRectF(w->Left(), w->Top(), w->Width(), w->Height()),
                  c.backIntoCell ? QRectF(0, 0, c.width, c.height) : QRectF(100, 200, 8000, 7000));
    }
}

TEST_F(CalendarLifecycle, RefreshReloadAndDefaults)
{
    auto w = Open();
    w->Timer1.Fire();
    EXPECT_EQ(w->DefaultIniFile(), ProgramFolder() + "/Almanorvique.ini");

    gPropertyTable = testsupport::TableOf({"Orientation=Landscape Left,Center", "Window Width=-1"});
    w->RefreshForm("ignored");
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Landscape Left");
    EXPECT_EQ(w->Properties().UBound(), 2);

    // Reloading makes the tables what the files hold now, with the window's own unsaved
    // entries on top: saved entries the file no longer has go, unsaved ones stay.
    WriteBytes(Path("tester/PersonalDates"), "Caption:05/01=old\r\n");
    w->ReloadDates();
    mduLib::SetValue("01/01", "a", gPersonalDates, "Caption");
    mduLib::SetValue("02/01", "b", gPersonalDates, "Caption");
    WriteBytes(Path("tester/PersonalDates"), "Caption:03/01=c\r\n");
    WriteBytes(Country("2026"), "PCaption:04/01=d\r\n");
    w->ReloadDates();
    EXPECT_EQ(mduLib::GetValue("01/01", gPersonalDates, "Caption"), "a");
    EXPECT_EQ(mduLib::GetValue("02/01", gPersonalDates, "Caption"), "b");
    EXPECT_EQ(mduLib::GetValue("03/01", gPersonalDates, "Caption"), "c");
    EXPECT_EQ(mduLib::GetValue("05/01", gPersonalDates, "Caption"), "");
    EXPECT_EQ(mduLib::GetValue("04/01", w->YearDates(), "PCaption"), "d");

    boxes_.QueueAnswer(platform::vbNo);
    EXPECT_EQ(w->ShowMsgbox("Save?", platform::vbYesNo, "Title"), platform::vbNo);
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(boxes_.Shown()[0].owner, w.get());
    w->SetFormState(frmAlmanorvique::kLaidOut);
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kLaidOut);
}

TEST_F(CalendarLifecycle, AnEmptySettingsFileIsMadeAgainFromTheTemplate)
{
    // What a first start on a full disk left: it would give a 1x1 window for good.
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
    WriteBytes(Country("Almanorvique.ini"), "");
    WriteBytes(Country(".Almanorvique.ini.almanorvique-save-AbCdEf"), "Orientation=half");
    WriteBytes(Country("Almanorvique.ini.MyCopy"), "Orientation=mine");
    auto w = Open();
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), ReadBytes(Path("ini/Almanorvique.ini")));
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Portrait Top");
    EXPECT_FALSE(QFileInfo::exists(Country(".Almanorvique.ini.almanorvique-save-AbCdEf")));
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini.MyCopy")), "Orientation=mine"); // the user's own copy
}

TEST_F(CalendarLifecycle, AWindowThatChangedNothingWritesNoDateFile)
{
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/04=Fool\r\n");
    auto w = Open();
    w->Timer1.Fire();
    // Another program (or a second running copy) adds lines while the window runs.
    const QByteArray personal = "Caption:01/04=Fool\r\nCaption:02/04=Added meanwhile\r\n";
    const QByteArray year = ReadBytes(Country("2026")) + "Caption:03/04=Added meanwhile\r\n";
    WriteBytes(Path("tester/PersonalDates"), personal);
    WriteBytes(Country("2026"), year);
    for (const QString& f : {Path("tester/PersonalDates"), Country("2025"), Country("2026"), Country("2027")})
        testsupport::SetFileAge(f, -3600);
    const auto times = [&] {
        QList<QDateTime> t;
        for (const QString& f : {Path("tester/PersonalDates"), Country("2025"), Country("2026"), Country("2027")})
            t << QFileInfo(f).lastModified();
        return t;
    };
    const auto before = times();
    w->Unload();
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), personal);
    EXPECT_EQ(ReadBytes(Country("2026")), year);
    EXPECT_EQ(times(), before);
}

TEST_F(CalendarLifecycle, ResettingTheDateFontsIsWrittenBack)
{
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/04=Fool\r\nFormat:01/04=Arial,12,,,255,,\r\n");
    auto w = Open();
    w->Timer1.Fire();
    w->ResetAllDateFonts();
    w->Unload();
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), "Caption:01/04=Fool\r\n");
}

using testsupport::Utf16;

// A settings file the window cannot read whole shows what could be read, is said once the
// window is there, and is never written: not by "Save Current Properties", not by the
// window's place at closing.
TEST_F(CalendarLifecycle, ASettingsFileThatCannotBeReadWholeIsSaidAndLeftAsItIs)
{
    const QByteArray templ = ReadBytes(Path("ini/Almanorvique.ini"));
    QByteArray own;
    for (int i = 1; i <= 40000; ++i)
        own += "My Key " + QByteArray::number(i) + "=" + QByteArray::number(i) + "\r\n";
    const struct {
        const char* what;
        QByteArray file;
        const char* reason;
    } cases[] = {
        {"the user's lines after the template's", templ + own, "too long to read whole"},
        {"the user's lines before the template's", own + templ, "too long to read whole"},
        {"UTF-16 cut in a character", Utf16(QString::fromLatin1(templ), false).chopped(1), "UTF-16"},
        {"UTF-16 with a lone surrogate", Utf16(QString::fromLatin1(templ) + QChar(0xDC00), true), "UTF-16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Country("Almanorvique.ini"), c.file);
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
        boxes_.Clear();
        auto w = Open();
        EXPECT_TRUE(boxes_.Shown().empty()); // said once the window is shown
        w->Timer1.Fire();
        w->Timer1.Fire();
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(Country("Almanorvique.ini")));
        EXPECT_TRUE(boxes_.Shown()[0].prompt.contains(c.reason)) << boxes_.Shown()[0].prompt.toStdString();
        // A menu change, saved.
        mduLib::PropertyTable& t = w->Properties();
        mduLib::SetProp(t.UBound() < mduLib::PropertyTable::kMaxUBound ? QStringLiteral("Clock Colour") : t[1].Key,
                        "Red", t);
        w->SavePropertiesMenu_Click();
        ASSERT_EQ(boxes_.Shown().size(), 2u);
        EXPECT_EQ(boxes_.Shown()[1].title, "Save Current Properties");
        EXPECT_TRUE(boxes_.Shown()[1].prompt.contains(c.reason)) << boxes_.Shown()[1].prompt.toStdString();
        w->Move(1500, 1200, 7500, 5250);
        w->Unload();
        EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), c.file);
    }
}

namespace {
// What a damaged disk block or another program may leave in a settings file.
QByteArray RandomBytes(int size)
{
    QRandomGenerator draw(7);
    QByteArray b(size, '\0');
    for (char& c : b)
        c = static_cast<char>(draw.bounded(256));
    b[0] = 'x'; // no byte order mark by chance
    return b;
}
} // namespace

// A settings file that gives none of the template's keys would show a blank window at 0,0
// for good. The window shows its template's look (as a first start does) and says what
// became of the file, once: a file read whole is kept aside whole and made anew, one that
// is no text is left as it is. Nothing is ever added to it.
TEST_F(CalendarLifecycle, ASettingsFileHoldingNoneOfTheSettingsShowsTheTemplatesLook)
{
    const QByteArray templ = ReadBytes(Path("ini/Almanorvique.ini"));
    const QString paper = Path("Images/Paper.jpg"); // a first start names it
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(picture.save(paper, "JPG"));
    const struct {
        const char* what;
        QByteArray file;
        qint64 templateAge; // the template merged into a file it is newer than
        const char* said;
        bool keptAside;
    } cases[] = {
        {"random bytes", RandomBytes(100 * 1024), -3600, "held none of the window's settings", true},
        {"random bytes, an older file than the template", RandomBytes(100 * 1024), 3600,
         "held none of the window's settings", true},
        {"another program's lines", "[Display]\r\nGamma=2.2\r\nMode=Full\r\n", -3600,
         "held none of the window's settings", true},
        {"UTF-16 that is not UTF-16", Utf16(QString::fromLatin1(templ), false) + "\x01", -3600, "UTF-16", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Country()).removeRecursively();
        WriteBytes(Country("Almanorvique.ini"), c.file);
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), c.templateAge);
        boxes_.Clear();
        auto w = Open();
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Portrait Top");
        EXPECT_EQ(mduLib::GetProp("Window Width", w->Properties()), mduLib::GetProp("Window Width", [&] {
                      mduLib::PropertyTable t(1);
                      mduLib::LoadIniFile(Path("ini/Almanorvique.ini"), t);
                      return t;
                  }()));
        EXPECT_EQ(mduLib::GetProp("Calendar Background Files", w->Properties()), paper);
        EXPECT_GT(w->Width(), mduUILib::kMinimumWindowSize);
        EXPECT_TRUE(boxes_.Shown().empty()); // said once the window is shown
        w->Timer1.Fire();
        w->Timer1.Fire();
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        const QString said = boxes_.Shown()[0].prompt;
        EXPECT_TRUE(said.contains(Country("Almanorvique.ini"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        if (c.keptAside) {
            EXPECT_TRUE(said.contains(Country("Almanorvique.ini.damaged"))) << said.toStdString();
            EXPECT_EQ(ReadBytes(Country("Almanorvique.ini.damaged")), c.file);
            EXPECT_TRUE(ReadBytes(Country("Almanorvique.ini")).startsWith(templ.left(templ.indexOf('\r'))));
        }
        w->Move(1500, 1200, 7500, 5250);
        w->Unload();
        if (c.keptAside) {
            EXPECT_EQ(ReadBytes(Country("Almanorvique.ini.damaged")), c.file);
            // The new file is a first start's: the template's lines, naming the shipped page.
            mduLib::PropertyTable now(1);
            ASSERT_TRUE(mduLib::LoadIniFile(Country("Almanorvique.ini"), now));
            EXPECT_EQ(now.UBound(), templ.count('\n'));
            EXPECT_EQ(mduLib::GetProp("Calendar Background Files", now), paper);
            // The next start finds its settings and says nothing.
            boxes_.Clear();
            auto v = Open();
            v->Timer1.Fire();
            EXPECT_TRUE(boxes_.Shown().empty());
            EXPECT_EQ(mduLib::GetProp("Calendar Background Files", v->Properties()), paper);
            v->Unload();
        } else {
            EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), c.file);
            EXPECT_FALSE(QFileInfo::exists(Country("Almanorvique.ini.damaged")));
        }
    }
}

// A settings file that is no text file (a pipe, a link to a device, a folder, a file over
// the bound, settings holding a NUL) is neither waited on, nor read, nor made anew over: the
// window shows its template's look, says why once it is shown, and never writes it.
TEST_F(CalendarLifecycle, ASettingsFileThatIsNoTextFileShowsTheTemplatesLookAndStaysAsItIs)
{
    for (const auto& c : testsupport::NoTextFiles("Orientation=Center\r\n" + ReadBytes(Path("ini/Almanorvique.ini")))) {
        SCOPED_TRACE(c.what);
        QDir(Country()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(Country()));
        c.make(Country("Almanorvique.ini"));
        const QStringList before = testsupport::WhatLiesAt(Country("Almanorvique.ini"));
        boxes_.Clear();
        auto w = Open();
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Portrait Top");
        EXPECT_GT(w->Width(), mduUILib::kMinimumWindowSize);
        w->Timer1.Fire();
        w->Timer1.Fire();
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        const QString said = boxes_.Shown()[0].prompt;
        EXPECT_TRUE(said.contains(Country("Almanorvique.ini"))) << said.toStdString();
        EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
        mduLib::SetProp("Clock Colour", "Red", w->Properties());
        w->SavePropertiesMenu_Click();
        ASSERT_EQ(boxes_.Shown().size(), 2u);
        EXPECT_TRUE(boxes_.Shown()[1].prompt.contains(c.why)) << boxes_.Shown()[1].prompt.toStdString();
        w->Move(1500, 1200, 7500, 5250);
        w->Unload();
        EXPECT_EQ(testsupport::WhatLiesAt(Country("Almanorvique.ini")), before);
        EXPECT_FALSE(QFileInfo::exists(Country("Almanorvique.ini.damaged")));
    }
}

// A first start on a full disk: no file can be made in the user's folder. The window shows
// its template's look and says once where and why; a date the user then enters is asked
// about at the close, and no year file is left without its holidays or empty.
TEST_F(CalendarLifecycle, AFirstStartOnAFullDiskShowsTheTemplatesLookAndAsksAtTheClose)
{
    {
        const testsupport::FullDisk full(4);
        auto w = Open();
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Portrait Top");
        EXPECT_GT(w->Width(), mduUILib::kMinimumWindowSize);
        w->Timer1.Fire();
        w->Timer1.Fire();
        const auto& shown = boxes_.Shown();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].prompt.contains(QFileInfo(Country()).absolutePath() + "\r\n"))
            << shown[0].prompt.toStdString();
        EXPECT_TRUE(shown[0].prompt.contains("File too large")) << shown[0].prompt.toStdString();
        w->SetDateItem(conv::DateText(QDate(2026, 3, 17)), "Birthday", "Caption");
        boxes_.QueueAnswer(platform::vbNo);
        w->Unload();
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[1].title, "Save Dates");
        EXPECT_TRUE(shown[1].prompt.contains(gPersonalDatesFile)) << shown[1].prompt.toStdString();
        EXPECT_FALSE(w->IsLoaded());
    }
    EXPECT_EQ(QDir(Country()).entryList(QDir::Files | QDir::Hidden), QStringList());
    EXPECT_FALSE(QFileInfo::exists(gPersonalDatesFile));

    // A year file that could not be made at the load (another account's link stood in its
    // place), and could by the time an entry of that year is written: the file is made first,
    // and the entry joins the year's feasts instead of standing in it alone.
    QFile::remove(Country("2026"));
    if (!QFile::link(Path("nowhere"), Country("2026")) || !testsupport::GiveAway(Country("2026")))
        GTEST_SKIP() << "this account cannot give a file to another";
    auto w = Open();
    w->Timer1.Fire();
    QFile::remove(Country("2026"));
    mduLib::SetValue("17/03", "Entered", w->YearDates(), "Caption");
    w->Unload();
    const QByteArray year = ReadBytes(Country("2026"));
    EXPECT_TRUE(year.contains("Caption:17/03=Entered\r\n")) << year.toStdString();
    EXPECT_TRUE(year.contains("Easter Sunday")) << year.toStdString();
}

// A file kept aside never replaces one kept before; a file that gives some of the
// settings is read as it stands, a missing key reading "0".
TEST_F(CalendarLifecycle, EarlierDamagedFilesStayAndAFileWithSomeSettingsIsReadAsItStands)
{
    WriteBytes(Country("Almanorvique.ini.damaged"), "the first");
    WriteBytes(Country("Almanorvique.ini"), RandomBytes(1000));
    auto w = Open();
    w->Timer1.Fire();
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini.damaged")), "the first");
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini.damaged2")), RandomBytes(1000));
    w->Unload();

    // (Without NULs: settings holding one are refused whole, as above.)
    const QByteArray some = "Orientation=Center,Portrait Top,Center\r\n" + RandomBytes(1000).replace('\0', ' ');
    WriteBytes(Country("Almanorvique.ini"), some);
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
    boxes_.Clear();
    auto v = Open();
    v->Timer1.Fire();
    EXPECT_TRUE(boxes_.Shown().empty());
    EXPECT_EQ(mduLib::GetProp("Orientation", v->Properties()), "Center");
    EXPECT_EQ(mduLib::GetProp("Clock Colour", v->Properties()), "0");
    EXPECT_FALSE(QFileInfo::exists(Country("Almanorvique.ini.damaged3")));
    v->Unload();
    EXPECT_TRUE(ReadBytes(Country("Almanorvique.ini")).startsWith("Orientation=Center,Portrait Top,Center\r\n"));
}

// Each setting of a replay is applied on its own: a value that fails leaves that setting as
// the window had it, the settings after it are applied all the same, and the failure is
// said once a run, naming the key. Numbers too long to read are no failure: a colour reads
// as black, a week start as Sunday.
TEST_F(CalendarLifecycle, ASettingThatCannotBeAppliedIsSaidOnceAndTheOthersApply)
{
    const QByteArray huge(1000, '1'); // past what a double holds
    WriteBytes(Path("Styles/Wide.ini"), "Year=99999\r\nWeek Start Day=" + huge + "\r\nMonth Colour=" + huge +
                                            "\r\nClock Colour=Red,Black,Red\r\nOrientation=Center\r\n");
    std::string errors;
    auto w = Open();
    w->Timer1.Fire();
    const QString monthCaption = w->lblMonth.Caption();
    w->lblMonth.SetForeColor(255);
    boxes_.Clear();
    w->ApplySetting("Window Styles", Path("Styles/Wide.ini"), "");
    testing::internal::CaptureStderr();
    w->Timer1.Fire(); // the full reload replays the table
    errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(w->FormState(), frmAlmanorvique::kRunning);
    EXPECT_EQ(w->lblClock.ForeColor(), 255);
    EXPECT_EQ(w->lblMonth.ForeColor(), 0);
    EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Center");
    EXPECT_EQ(w->lblDate(1).Caption(), "Sun");
    EXPECT_EQ(w->lblMonth.Caption(), monthCaption);
    EXPECT_EQ(w->lblYear.Caption(), "2026"); // the year the window showed
    ASSERT_EQ(boxes_.Shown().size(), 1u);
    const QString said = boxes_.Shown()[0].prompt;
    EXPECT_TRUE(said.contains("\"Year\"")) << said.toStdString();
    EXPECT_FALSE(said.contains("Week Start Day")) << said.toStdString();
    EXPECT_FALSE(said.contains("Colour")) << said.toStdString();
    EXPECT_EQ(boxes_.Shown()[0].owner, w.get());
    EXPECT_TRUE(QString::fromStdString(errors).contains("\"Year\"")) << errors;

    // Applied again (the property editor's Apply), the same value is not said again.
    gPropertyTable = w->Properties();
    w->RefreshForm(QString());
    EXPECT_EQ(boxes_.Shown().size(), 1u);
    EXPECT_EQ(w->lblClock.ForeColor(), 255);
}

// A replay after the full load, the property editor's "Apply" or a month window moved to a
// month whose settings file holds a value it cannot apply, says the failure at once, as the
// full load does.
TEST_F(CalendarLifecycle, ASettingThatFailsInALaterReplayIsSaid)
{
    const struct {
        const char* what;
        bool monthWindow;
        const char* year; // the value that cannot be applied
    } cases[] = {{"the property editor", false, "99998"}, {"a month window moved", true, "99997"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = std::make_unique<TestCalendar>();
        auto w = std::make_unique<TestCalendar>();
        if (c.monthWindow)
            w->ShowMeMDIChild(frame.get(), 0, QDate(2026, 3, 1));
        else
            w->ShowMe(0, QDate(2026, 3, 15));
        w->Timer1.Fire();
        boxes_.Clear();
        if (c.monthWindow) {
            WriteBytes(Country("4.ini"), QByteArray("Year=") + c.year + "\r\n");
            w->MoveMonth(1);
        } else {
            gPropertyTable = w->Properties();
            mduLib::SetProp("Year", c.year, gPropertyTable);
            w->RefreshForm(QString());
        }
        ASSERT_EQ(boxes_.Shown().size(), 1u);
        EXPECT_TRUE(boxes_.Shown()[0].prompt.contains("\"Year\"")) << boxes_.Shown()[0].prompt.toStdString();
        EXPECT_EQ(boxes_.Shown()[0].owner, w.get());
    }
}

// A settings file saved as UTF-16 (either byte order) is read as its text and stays that
// file: a start and a close write only the window's new place into it, in UTF-16.
TEST_F(CalendarLifecycle, AUtf16SettingsFileIsReadAndKeptInItsByteOrder)
{
    const QString lines = QString::fromUtf8("Window Width=6000\r\nWindow Height=5000\r\nWindow Top=900\r\n"
                                            "Window Left=300\r\nOrientation=Center,Portrait Top,Center\r\n"
                                            "Date Caption=F\xc3\xaate,F\xc3\xaate,Birthday\r\n");
    for (const bool big : {false, true}) {
        SCOPED_TRACE(big ? "high byte first" : "low byte first");
        WriteBytes(Country("Almanorvique.ini"), Utf16(lines, big));
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
        boxes_.Clear();
        auto w = Open();
        EXPECT_EQ(w->Width(), 6000);
        EXPECT_EQ(w->Top(), 900);
        w->Timer1.Fire();
        EXPECT_TRUE(boxes_.Shown().empty());
        EXPECT_EQ(mduLib::GetProp("Orientation", w->Properties()), "Center");
        EXPECT_EQ(mduLib::GetProp("Date Caption", w->Properties()), QString::fromUtf8("F\xc3\xaate"));
        w->Unload(); // not moved: nothing to write
        EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), Utf16(lines, big));
        auto v = Open();
        v->Timer1.Fire();
        v->Move(1500, 1200, 7500, 5250);
        v->Unload();
        QString moved = lines;
        moved.replace("Width=6000", "Width=7500").replace("Height=5000", "Height=5250");
        moved.replace("Top=900", "Top=1200").replace("Left=300", "Left=1500");
        EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), Utf16(moved, big));
    }
}

// Two copies of the program on one settings file: each save and each close writes only
// what that copy changed into the file as it is then.
TEST_F(CalendarLifecycle, TwoCopiesEachSavingASettingKeepBoth)
{
    WriteBytes(Country("Almanorvique.ini"), "Window Width=6000\r\nWindow Height=5000\r\nWindow Top=900\r\n"
                                            "Window Left=300\r\nClock Colour=Black,Black,Red\r\n"
                                            "Window Background Colours=White,White,Blue\r\nMine=1\r\n");
    testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
    auto b = Open(); // started first
    b->Timer1.Fire();
    auto a = Open();
    a->Timer1.Fire();
    a->ApplySetting("Clock Colour", "Red", "");
    a->SavePropertiesMenu_Click();
    b->ApplySetting("Window Background Colours", "Blue", "");
    b->SavePropertiesMenu_Click();
    EXPECT_TRUE(boxes_.Shown().empty());
    const QByteArray both = "Clock Colour=Red,Black,Red\r\nWindow Background Colours=Blue,White,Blue\r\nMine=1\r\n";
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")),
              "Window Width=6000\r\nWindow Height=5000\r\nWindow Top=900\r\nWindow Left=300\r\n" + both);
    // Meanwhile another program adds a line; each closes where its window stands.
    WriteBytes(Country("Almanorvique.ini"), ReadBytes(Country("Almanorvique.ini")) + "Added=2\r\n");
    a->Move(1500, 1200, 7500, 5250);
    a->Unload();
    b->Move(2000, 1000, 7000, 5500);
    b->Unload();
    EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")),
              "Window Width=7000\r\nWindow Height=5500\r\nWindow Top=1000\r\nWindow Left=2000\r\n" + both +
                  "Added=2\r\n");
}

// Two copies on one settings file, one moved or sized, the other not: whichever closes last,
// each writes only the values of the place it changed, so a place the other saved stays.
TEST_F(CalendarLifecycle, TheCloseWritesOnlyThePlaceThisRunChanged)
{
    const QByteArray rest = "Orientation=Center,Portrait Top,Center\r\n";
    const auto file = [&](const char* w, const char* h, const char* t, const char* l) {
        return QByteArray("Window Width=") + w + "\r\nWindow Height=" + h + "\r\nWindow Top=" + t +
               "\r\nWindow Left=" + l + "\r\n" + rest;
    };
    const QRectF stored(1500, 1500, 6000, 5000);
    const struct {
        const char* what;
        QRectF a, b; // where each copy stands at its close; A closes first
        QByteArray expected;
    } cases[] = {
        {"A moved, B not", {3000, 2400, 6000, 5000}, stored, file("6000", "5000", "2400", "3000")},
        {"A moved, B sized", {3000, 2400, 6000, 5000}, {1500, 1500, 7000, 5500}, file("7000", "5500", "2400", "3000")},
        {"B moved, A not", stored, {4500, 3000, 6000, 5000}, file("6000", "5000", "3000", "4500")},
        {"neither", stored, stored, file("6000", "5000", "1500", "1500")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(Country("Almanorvique.ini"), file("6000", "5000", "1500", "1500"));
        testsupport::SetFileAge(Path("ini/Almanorvique.ini"), -3600);
        auto b = Open();
        b->Timer1.Fire();
        auto a = Open();
        a->Timer1.Fire();
        EXPECT_EQ(QRectF(a->Left(), a->Top(), a->Width(), a->Height()), stored);
        a->Move(static_cast<float>(c.a.left()), static_cast<float>(c.a.top()), static_cast<float>(c.a.width()),
                static_cast<float>(c.a.height()));
        b->Move(static_cast<float>(c.b.left()), static_cast<float>(c.b.top()), static_cast<float>(c.b.width()),
                static_cast<float>(c.b.height()));
        a->Unload();
        b->Unload();
        EXPECT_EQ(ReadBytes(Country("Almanorvique.ini")), c.expected);
    }
}
