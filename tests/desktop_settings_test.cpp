/*
 * Tests the desktop-settings functions: log-in start through the run value and a desktop entry
 * file, the screen saver values, wallpaper through gsettings or xfconf-query, opening links, a few
 * system facts, and the real command runner. The fixture replaces the command runner with a
 * recorder that answers from scripted prefixes, and records every screen pointer change.
 * XDG_CURRENT_DESKTOP is saved and cleared before each test and restored after it. Each test then
 * compares the recorded command lines, the registry values and the written files against what it
 * expects.
 */
#include "core/app_identity.h"
#include "core/desktop_settings.h"
#include "core/external_commands.h"
#include "core/registry.h"
#include "core/system_info.h"
#include "support/test_folders.h"
#include "system/message_box.h"
#include "system/picture_handles.h"
#include "system/registry_store.h"
#include "system/user_locale.h"
#include "system/whole_file_write.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

using namespace mduAPILib;
namespace reg = platform::registry;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {

// One recorded command; folder stays empty for waited commands and holds the working folder for
// detached starts.
struct Call {
    QString program;
    QStringList arguments;
    QString folder;
    // Joins with single spaces and no quoting, so an argument "my pictures" reads the same as two
    // arguments; the expected lines in the tests are written in this form.
    QString Line() const { return (QStringList{program} + arguments).join(' '); }
};

// Keeps the order of the calls so a whole command sequence can be compared in one expectation.
QStringList Lines(const std::vector<Call>& calls)
{
    QStringList out;
    for (const Call& c : calls)
        out << c.Line();
    return out;
}

// A value under the desktop key, "<missing>" when there is none.
QString Desktop(const char* name)
{
    // The sentinel lets a test tell a value that was never written from one written as empty.
    const auto v = reg::ReadValue("Control Panel\\Desktop", name);
    return v ? v->text : QStringLiteral("<missing>");
}

} // namespace

// Every external command is recorded and answered from a script: a command line gets the
// answer of the longest scripted prefix it starts with; any other command was not found.
class DesktopSettings : public testsupport::ProgramFolderTest {
protected:
    // The base SetUp runs first, and the variable is saved before it is cleared so TearDown can
    // restore both its value and whether it existed.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        oldDesktop_ = qgetenv("XDG_CURRENT_DESKTOP");
        hadDesktop_ = qEnvironmentVariableIsSet("XDG_CURRENT_DESKTOP");
        qunsetenv("XDG_CURRENT_DESKTOP");
        appinfo::SetIdentity("Almanorvique", "Almanorvique");
        // The first callback serves waited commands and ignores its int argument; the second
        // serves detached starts.
        externalcommands::SetRunner({[this](const QString& p, const QStringList& a, int) {
                                         calls_.push_back({p, a, {}});
                                         const QString line = calls_.back().Line();
                                         // The default is not started and not finished, with exit
                                         // -1 and reason "not found", which is how a missing
                                         // program looks.
                                         externalcommands::Result answer{false, false, -1, {}, "not found"};
                                         // For the line "gsettings writable x" with prefixes
                                         // "gsettings" and "gsettings writable", both match and
                                         // the 18-character one wins; two different prefixes of
                                         // equal length cannot both match one line.
                                         qsizetype longest = -1;
                                         for (const auto& [prefix, a] : answers_)
                                             if (line.startsWith(prefix) && prefix.size() > longest) {
                                                 answer = a;
                                                 longest = prefix.size();
                                             }
                                         return answer;
                                     },
                                     [this](const QString& p, const QStringList& a, const QString& f, QString* reason) {
                                         // A detached start succeeds exactly when startFailure_ is
                                         // empty, and otherwise reports it as the reason.
                                         calls_.push_back({p, a, f});
                                         if (reason)
                                             *reason = startFailure_;
                                         return startFailure_.isEmpty();
                                     }});
        SetScreenPointerHandler([this](int p) { pointers_.push_back(p); });
    }
    // The runner and the pointer handler capture this, so they are cleared before the fixture goes
    // away; otherwise a later test would call into a destroyed object.
    void TearDown() override
    {
        externalcommands::SetRunner({});
        SetScreenPointerHandler(nullptr);
        appinfo::SetIdentity("Almanorvique", "Almanorvique");
        if (hadDesktop_)
            qputenv("XDG_CURRENT_DESKTOP", oldDesktop_);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
        ProgramFolderTest::TearDown();
    }

    // Field order is started, finished, exit code, output, reason; Fails finishes with exit 1 and
    // reason "refused".
    static externalcommands::Result Ok(const QString& output = {}) { return {true, true, 0, output, {}}; }
    static externalcommands::Result Fails() { return {true, true, 1, {}, "refused"}; }

    // The desktop name lists GNOME after a colon, and each writable check answers true.
    void ScriptGnome()
    {
        qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
        answers_ = {{"gsettings writable", Ok("true\n")}, {"gsettings set", Ok()}};
    }

    std::vector<Call> calls_;
    // Keyed by command-line prefix and searched by longest match, not by exact key.
    std::map<QString, externalcommands::Result> answers_;
    // Empty means every detached start succeeds.
    QString startFailure_;
    std::vector<int> pointers_;
    QByteArray oldDesktop_;
    bool hadDesktop_ = false;
};

// Each case checks both forms of the command. Arguments are trimmed in place, so "  /s  " becomes
// "/s". The run value keeps a single "%", while the Exec line doubles it: "100%" becomes "100%%".
TEST_F(DesktopSettings, AutoStartRoundTripWithTheCommandQuoted)
{
    const struct {
        const char* title;
        const char* folder;    // below the test's folder
        const char* arguments; // as the caller passes them
        const char* trimmed;
        const char* execTail; // the Exec line after the quoted program
    } cases[] = {
        {"Almanorvique", "My Programs", "  /s  ", "/s", " /s"},
        {"Almanorvique", "My Programs", "", "", ""},
        {"Almanorvique Central", "bin", "AlmanorviqueCentral", "AlmanorviqueCentral", " AlmanorviqueCentral"},
        {"Almanorvique", "bin", "\"two words\" 100%", "\"two words\" 100%", " \"two words\" 100%%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        appinfo::SetIdentity(c.title, "Almanorvique");
        appinfo::SetProgramFolder(Path(c.folder));
        const QString exe = Path(c.folder) + "/Almanorvique";
        const QString entry = dir_.path() + "/config/autostart/" + c.title + ".desktop";
        EXPECT_EQ(AutoStartEntryPath(), entry);

        QString arguments = c.arguments;
        SetAutoStart(arguments);
        EXPECT_EQ(arguments, c.trimmed);
        // The quoted program is always followed by a space, so empty arguments leave a trailing
        // space in the run value.
        EXPECT_EQ(RegReadString(kRunKey, c.title), '"' + exe + "\" " + c.trimmed);
        EXPECT_TRUE(IsAutoStartSet());
        const QString text = QString::fromUtf8(ReadBytes(entry));
        EXPECT_TRUE(text.startsWith("[Desktop Entry]\n")) << text.toStdString();
        EXPECT_TRUE(text.contains("\nType=Application\n"));
        EXPECT_TRUE(text.contains("\nName=" + QString(c.title) + "\n"));
        EXPECT_TRUE(text.contains("\nExec=\"" + exe + '"' + c.execTail + "\n")) << text.toStdString();

        ClearAutoStart();
        const auto run = reg::ReadValue(kRunKey, c.title);
        // ClearAutoStart keeps the run value with empty text and deletes the entry file.
        ASSERT_TRUE(run.has_value()); // emptied, not deleted
        EXPECT_EQ(run->text, "");
        EXPECT_FALSE(IsAutoStartSet());
        EXPECT_FALSE(QFileInfo::exists(entry));
    }
}

// An upgrade replaces the program folder; the launcher the install made stays where it is.
TEST_F(DesktopSettings, AnInstalledProgramStartsAtLogInThroughItsLauncher)
{
    // Once installed, both the run value and the Exec line name the launcher in the sibling bin
    // folder from the table, not the program in the program folder; cleanPath resolves the "..".
    testsupport::MarkInstalled(ProgramFolder());
    const QString bin = QDir::cleanPath(ProgramFolder() + "/../bin/");
    const std::pair<const char*, const char*> programs[] = {{"Almanorvique", "almanorvique"},
                                                            {"AlmanorviqueCentral", "almanorvique-central"}};
    for (const auto& [exe, launcher] : programs) {
        SCOPED_TRACE(exe);
        appinfo::SetIdentity(exe, exe);
        QString arguments = "/s";
        SetAutoStart(arguments);
        EXPECT_EQ(RegReadString(kRunKey, exe), "\"" + bin + "/" + launcher + "\" /s");
        const QString text = QString::fromUtf8(ReadBytes(AutoStartEntryPath()));
        EXPECT_TRUE(text.contains("\nExec=\"" + bin + "/" + launcher + "\" /s\n")) << text.toStdString();
    }
}

// Without a home the configuration folder lies in the user's folder, where every folder is
// made by the same walk as every file: one that may not be written (an installed program's
// run without a home) gets no folder of the entry either.
TEST_F(DesktopSettings, TheAutoStartEntrysFolderIsMadeAsEveryFolderOfTheUsersFolder)
{
    const QString config = dir_.path() + "/config";
    // The second argument marks this user folder as one where nothing may be written.
    platform::SetUserFolder(config, "nothing may be written here");
    QString arguments = "/s";
    SetAutoStart(arguments);
    platform::SetUserFolder(QString());
    // The refused write must not leave the autostart folder behind.
    EXPECT_FALSE(QFileInfo::exists(config + "/autostart"));
    // With the user folder cleared, the same call succeeds and creates the file.
    SetAutoStart(arguments);
    EXPECT_TRUE(QFileInfo(AutoStartEntryPath()).isFile());
}

TEST_F(DesktopSettings, AutoStartEntryEscapesWhatTheLauncherWouldRead)
{
    // Trace for "$b": inside quotes it becomes \$b, and the file's escaping doubles that to \\$b,
    // written "\\\\$b" in the C++ literal. "d\e" becomes d\\e and then d\\\\e.
    appinfo::SetProgramFolder(Path("a $b \"c\" d\\e"));
    QString arguments = "/s";
    SetAutoStart(arguments);
    const QString text = QString::fromUtf8(ReadBytes(AutoStartEntryPath()));
    // Inside quotes $, " and \ are escaped; the file's own escaping then doubles each backslash.
    EXPECT_TRUE(text.contains("\nExec=\"" + Path("a \\\\$b \\\\\"c\\\\\" d\\\\\\\\e") + "/Almanorvique\" /s\n"))
        << text.toStdString();
}

TEST_F(DesktopSettings, NoAutoStartWithoutARunValue)
{
    EXPECT_FALSE(IsAutoStartSet());
    // A single space counts as set; only empty text means no log-in start.
    SetRunValue("Almanorvique", " ");
    EXPECT_TRUE(IsAutoStartSet());
    SetRunValue("Almanorvique", "");
    EXPECT_FALSE(IsAutoStartSet());
}

// The second case shows that empty values still set ScreenSaveActive to "1". The third uses 40000,
// past the 16-bit signed maximum of 32767, to show the timeout is not truncated.
TEST_F(DesktopSettings, ScreenSaverValues)
{
    const struct {
        const char* exe;
        const char* zone;
        qint32 timeOut;
        qint32 withLock;
        const char* timeOutText;
    } cases[] = {
        {"/opt/almanorvique/Almanorvique", "Europe/London", 600, 1, "600"},
        {"", "", 0, 0, "0"},            // switched off: still active "1"
        {"/x", "z", 40000, 0, "40000"}, // past 16 bits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timeOutText);
        SetScreenSaver(c.exe, c.zone, c.timeOut, c.withLock);
        EXPECT_EQ(GetScreenSaver(), c.exe);
        EXPECT_EQ(Desktop("SCRNSAVE.EXE"), c.exe);
        EXPECT_EQ(Desktop("ScreenSaveTimeOut"), c.timeOutText);
        EXPECT_EQ(Desktop("ScreenSaveActive"), "1");
        EXPECT_EQ(Desktop("ScreenSaveTimeZone"), c.zone);
        EXPECT_EQ(Desktop("ScreenSaveWithLock"), QString::number(c.withLock));
    }
    // Screen saver values only touch the registry and never run a command.
    EXPECT_TRUE(calls_.empty());
}

TEST_F(DesktopSettings, TheRegisteredWallpaperIsNotSetAgain)
{
    WriteBytes(Path("a.jpg"), "x");
    ScriptGnome();
    ASSERT_TRUE(reg::WriteValue("Control Panel\\Desktop", "Wallpaper", reg::Value::Text(Path("a.jpg"))));
    EXPECT_TRUE(SetWallpaper(Path("a.jpg")));
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(Desktop("TileWallpaper"), "<missing>");
}

TEST_F(DesktopSettings, WallpaperOnGnome)
{
    WriteBytes(Path("my pictures/a.jpg"), "x");
    ScriptGnome();
    EXPECT_TRUE(SetWallpaper(Path("my pictures/a.jpg")));
    // The space is percent-encoded and the URI is single-quoted for gsettings.
    const QString uri = "'file://" + Path("my%20pictures/a.jpg") + "'";
    // Each URI key is checked for writability before it is set, while picture-options is set
    // without a check.
    EXPECT_EQ(Lines(calls_), QStringList({
                                 "gsettings writable org.gnome.desktop.background picture-uri",
                                 "gsettings set org.gnome.desktop.background picture-uri " + uri,
                                 "gsettings writable org.gnome.desktop.background picture-uri-dark",
                                 "gsettings set org.gnome.desktop.background picture-uri-dark " + uri,
                                 "gsettings set org.gnome.desktop.background picture-options 'stretched'",
                             }));
    EXPECT_EQ(Desktop("Wallpaper"), Path("my pictures/a.jpg"));
    // Stretched is registered as tile "0" and style "2".
    EXPECT_EQ(Desktop("TileWallpaper"), "0");
    EXPECT_EQ(Desktop("WallpaperStyle"), "2");

    calls_.clear();
    // The dark key is not writable, so its set is skipped and four calls remain: two for
    // picture-uri, the dark check, and picture-options.
    answers_["gsettings writable org.gnome.desktop.background picture-uri-dark"] = Ok("false\n");
    WriteBytes(Path("b.jpg"), "x");
    EXPECT_TRUE(SetWallpaper(Path("b.jpg"))); // an older desktop without the dark variant
    EXPECT_EQ(calls_.size(), 4u);
}

TEST_F(DesktopSettings, WallpaperOnXfceSetsEveryMonitor)
{
    WriteBytes(Path("a.jpg"), "x");
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    // Only /backdrop keys ending in last-image or image-style are set, in listed order. DP-1 lists
    // no image-style key, so only its picture is set. /desktop-icons/style is left alone.
    answers_ = {{"xfconf-query -c xfce4-desktop -l", Ok("/backdrop/screen0/monitorHDMI-0/workspace0/last-image\n"
                                                        "/backdrop/screen0/monitorHDMI-0/workspace0/image-style\n"
                                                        "/backdrop/screen0/monitorDP-1/workspace0/last-image\n"
                                                        "/desktop-icons/style\n")},
                {"xfconf-query -c xfce4-desktop -p", Ok()}};
    EXPECT_TRUE(SetWallpaper(Path("a.jpg")));
    EXPECT_EQ(
        Lines(calls_),
        QStringList({
            "xfconf-query -c xfce4-desktop -l",
            "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-0/workspace0/last-image -s " +
                Path("a.jpg"),
            "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorHDMI-0/workspace0/image-style -s 3",
            "xfconf-query -c xfce4-desktop -p /backdrop/screen0/monitorDP-1/workspace0/last-image -s " + Path("a.jpg"),
        }));
}

// Every case must fail and keep the old registry value. Cases cover an unknown desktop, a missing
// program, a failed check or set, no backdrops, and a missing picture.
TEST_F(DesktopSettings, WallpaperFailuresAreReportedAndNotRegistered)
{
    WriteBytes(Path("a.jpg"), "x");
    const struct {
        const char* name;
        const char* desktop; // nullptr: none named
        std::map<QString, externalcommands::Result> answers;
        const char* picture;
    } cases[] = {
        {"no desktop named", nullptr, {{"gsettings", Ok("true\n")}}, "a.jpg"},
        {"a window manager only", "i3", {{"gsettings", Ok("true\n")}}, "a.jpg"},
        {"gsettings missing", "GNOME", {}, "a.jpg"},
        {"schema missing", "GNOME", {{"gsettings writable", Fails()}}, "a.jpg"},
        {"setting refused", "GNOME", {{"gsettings writable", Ok("true\n")}, {"gsettings set", Fails()}}, "a.jpg"},
        {"not writable", "GNOME", {{"gsettings writable", Ok("false\n")}, {"gsettings set", Ok()}}, "a.jpg"},
        {"xfce without backdrops", "XFCE", {{"xfconf-query", Ok("/desktop-icons/style\n")}}, "a.jpg"},
        {"picture missing", "GNOME", {{"gsettings writable", Ok("true\n")}, {"gsettings set", Ok()}}, "none.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.desktop)
            qputenv("XDG_CURRENT_DESKTOP", c.desktop);
        else
            qunsetenv("XDG_CURRENT_DESKTOP");
        answers_ = c.answers;
        ASSERT_TRUE(reg::WriteValue("Control Panel\\Desktop", "Wallpaper", reg::Value::Text("/old.jpg")));
        EXPECT_FALSE(SetWallpaper(Path(c.picture)));
        EXPECT_EQ(Desktop("Wallpaper"), "/old.jpg");
        // So the next call tries again rather than answering True.
        calls_.clear();
        // The second call must fail too, so a failure is never remembered as success.
        EXPECT_FALSE(SetWallpaper(Path(c.picture)));
    }
}

TEST_F(DesktopSettings, ExecuteLink)
{
    WriteBytes(Path("tools/helper"), "#!/bin/sh\n");
    // The helper is marked executable so it is started directly rather than through xdg-open.
    QFile::setPermissions(Path("tools/helper"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    WriteBytes(Path("notes.txt"), "x");
    const struct {
        const char* file;
        const char* parameters;
        const char* directory; // below the test's folder
        QString program;
        QStringList arguments;
    } cases[] = {
        {"https://example.org/a?b=1", "ignored", "", "xdg-open", {"https://example.org/a?b=1"}},
        {"notes.txt", "x", ".", "xdg-open", {"notes.txt"}},
        {"helper", "-a \"b c\"", "tools", Path("tools/helper"), {"-a", "b c"}},
    };
    platform::ScriptedMessageBox boxes;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        calls_.clear();
        // An empty directory becomes a null folder, and the recorded folder must match it.
        const QString folder = *c.directory ? Path(c.directory) : QString();
        ExecuteLink(c.file, c.parameters, folder);
        ASSERT_EQ(calls_.size(), 1u);
        EXPECT_EQ(calls_[0].program, c.program);
        EXPECT_EQ(calls_[0].arguments, c.arguments);
        EXPECT_EQ(calls_[0].folder, folder);
    }
    EXPECT_TRUE(boxes.Shown().empty());
    // The pointer is set to 11 before the launches and back to 0 afterwards.
    EXPECT_EQ(pointers_.front(), 11);
    EXPECT_EQ(pointers_.back(), 0);

    pointers_.clear();
    // A failed start shows one OK-only box whose prompt joins the message and the reason with two
    // CRLFs.
    startFailure_ = "xdg-open is not installed";
    ExecuteLink("notes.txt", "", ProgramFolder());
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, "ExecuteLink");
    EXPECT_EQ(boxes.Shown()[0].buttons, platform::vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].prompt, "error Opening Link to notes.txt\r\n\r\nxdg-open is not installed");
    // On failure the pointer is reset twice, giving 11, 0, 0.
    EXPECT_EQ(pointers_, std::vector<int>({11, 0, 0}));
}

TEST_F(DesktopSettings, SystemFacts)
{
    EXPECT_TRUE(IsWindowsNT());

    // Aspect is height over width: 100 / 200 = 0.5.
    const quint32 wide = platform::pictures::Register(QSize(200, 100));
    const quint32 empty = platform::pictures::Register(QSize(0, 50));
    EXPECT_FLOAT_EQ(GetBitmapAspect(wide), 0.5f);
    // A zero width, or handle 0, gives 1.0 instead of a division.
    EXPECT_FLOAT_EQ(GetBitmapAspect(empty), 1.0f);
    EXPECT_FLOAT_EQ(GetBitmapAspect(0), 1.0f);
    platform::pictures::Release(wide);
    platform::pictures::Release(empty);

    // Login names are trimmed, so blanks alone give an empty name.
    platform::SetLoginNameOverride("  ann  ");
    EXPECT_EQ(GetWindowsUserName(), "ann");
    platform::SetLoginNameOverride("   ");
    EXPECT_EQ(GetWindowsUserName(), "");
    EXPECT_EQ(GetUserCountryName(), "United Kingdom");
}

// The real runner, with harmless programs only.
TEST(ExternalCommands, RealRunnerReportsWhatHappened)
{
    // A missing program is reported as not started, with a non-empty reason.
    const externalcommands::Result missing = externalcommands::Run("almanorvique-no-such-program", {});
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.Succeeded());
    EXPECT_FALSE(missing.reason.isEmpty());

    // Standard output comes back with its newline. Standard error becomes the reason, with "err\n"
    // read as "err". The exit code 3 is kept.
    const externalcommands::Result failed = externalcommands::Run("sh", {"-c", "echo out; echo err >&2; exit 3"});
    EXPECT_TRUE(failed.started);
    EXPECT_TRUE(failed.finished);
    EXPECT_EQ(failed.exitCode, 3);
    EXPECT_EQ(failed.output, "out\n");
    EXPECT_EQ(failed.reason, "err");

    // The third argument of 200 stops the wait before sleep ends, so the result is started but not
    // finished.
    const externalcommands::Result hung = externalcommands::Run("sleep", {"30"}, 200);
    EXPECT_TRUE(hung.started);
    EXPECT_FALSE(hung.finished);
    EXPECT_FALSE(hung.Succeeded());

    QString reason;
    EXPECT_FALSE(externalcommands::StartDetached("almanorvique-no-such-program", {}, {}, &reason));
    EXPECT_FALSE(reason.isEmpty());
    reason.clear();
    // A missing working folder makes the start fail, even for a program that exists.
    EXPECT_FALSE(externalcommands::StartDetached("true", {}, "/no/such/folder", &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(externalcommands::StartDetached("true", {}, {}, &reason));
}
