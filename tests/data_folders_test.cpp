/*
 * Checks how start-up lays out the folders the calendar reads and writes, and the file, registry
 * and environment helpers that layout depends on. Each test first sets overrides (login name,
 * locale country, data home) or environment variables, then calls SetupDataFolders, and only then
 * reads the globals it fills in (gDataFolder, gImagesFolder, gPersonalDatesFile and the rest), so
 * the order of those calls matters. DataFolders works in a scratch program folder. UserFolder goes
 * further and runs a whole start and close of a TestCalendar, answering message boxes through
 * ScriptedMessageBox and capturing stderr to see what was said. ScopedEnv puts back every
 * environment variable a test changed.
 */
#include "core/app_identity.h"
#include "core/conversions.h"
#include "core/data_folders.h"
#include "core/file_helpers.h"
#include "core/program_path.h"
#include "core/set_up_step.h"
#include "core/settings_store.h"
#include "support/test_folders.h"
#include "system/clock.h"
#include "system/file_read.h"
#include "system/message_box.h"
#include "system/program_end.h"
#include "system/registry_store.h"
#include "system/user_locale.h"
#include "system/whole_file_write.h"
#include "tests/support/test_calendar.h"
#include "ui/event_guard.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <unistd.h>

using namespace mduAlmanorvqueLib;
using namespace mduLib;
using testsupport::GiveAway;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

// Adds nothing to ProgramFolderTest; Path(f) names f inside the scratch program folder, and with
// no login override the user folder is "tester".
class DataFolders : public testsupport::ProgramFolderTest {};

TEST_F(DataFolders, AFreshProgramFolderGetsEveryFolder)
{
    // The name is set with blanks on both sides; the expected folder "ann" shows they are trimmed
    // before the name becomes a folder.
    platform::SetLoginNameOverride("  ann  ");
    SetupDataFolders();
    for (const char* f :
         {"Images", "Images/AlmanorviqueCentral", "Images/Wallpaper", "Styles", "Dates", "ini", "ann", "Update"})
        EXPECT_TRUE(QFileInfo(Path(f)).isDir()) << f;
    // The shared folder globals end in a slash so file names can be appended to them directly;
    // gDataFolder has none, and gPersonalDatesFile adds "/PersonalDates" to it.
    EXPECT_EQ(gImagesFolder, Path("Images/"));
    EXPECT_EQ(gStylesFolder, Path("Styles/"));
    EXPECT_EQ(gDatesFolder, Path("Dates/"));
    EXPECT_EQ(gIniTemplateFolder, Path("ini/"));
    EXPECT_EQ(gDataFolder, Path("ann")); // the name's blanks are gone
    EXPECT_EQ(gPersonalDatesFile, Path("ann/PersonalDates"));
}

TEST_F(DataFolders, ExistingFoldersAndFilesAreLeftAlone)
{
    // The user folder "tester" and the ini template already hold files before start-up, so a
    // template copy over them would show as changed bytes.
    WriteBytes(Path("tester/PersonalDates"), "Caption:01/01=x\r\n");
    WriteBytes(Path("ini/Almanorvique.ini"), "A=1\r\n");
    SetupDataFolders();
    EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")), QByteArray("Caption:01/01=x\r\n"));
    EXPECT_EQ(ReadBytes(Path("ini/Almanorvique.ini")), QByteArray("A=1\r\n"));
}

TEST_F(DataFolders, TheUserDataFileIsCopiedOnceFromTheWorkingFolder)
{
    // The working folder is saved because the data file is looked for in the current folder, and
    // later tests must not start in "start".
    const QString old = QDir::currentPath();
    QDir().mkpath(Path("start"));
    QDir::setCurrent(Path("start"));
    // With no Almanorvique.dat in the working folder, setup neither fails nor makes an empty copy.
    SetupDataFolders(); // no file to copy: start-up goes on
    EXPECT_FALSE(QFileInfo::exists(Path("tester/Almanorvique.dat")));
    WriteBytes(Path("start/Almanorvique.dat"), "one");
    SetupDataFolders();
    EXPECT_EQ(ReadBytes(Path("tester/Almanorvique.dat")), QByteArray("one"));
    // The source changes to "two", but the user folder already has a copy, so the copy is never
    // refreshed and "one" stays.
    WriteBytes(Path("start/Almanorvique.dat"), "two");
    SetupDataFolders();
    EXPECT_EQ(ReadBytes(Path("tester/Almanorvique.dat")), QByteArray("one"));
    QDir::setCurrent(old);
}

TEST_F(DataFolders, FileHelpers)
{
    WriteBytes(Path("a.txt"), "a");
    WriteBytes(Path("b.txt"), "b");
    WriteBytes(Path(".hidden"), "h");
    EXPECT_TRUE(FileExists(Path("a.txt")));
    // FileExists also takes a wildcard pattern: "*.txt" matches a.txt, while "*.jpg" matches
    // nothing.
    EXPECT_TRUE(FileExists(Path("*.txt")));
    EXPECT_FALSE(FileExists(Path("*.jpg")));
    // A dot file is not counted, and neither is a folder nor an empty path.
    EXPECT_FALSE(FileExists(Path(".hidden")));
    EXPECT_FALSE(FileExists(ProgramFolder())); // a folder is no file
    EXPECT_FALSE(FileExists(""));
    QString padded = "  " + Path("a.txt") + "  ";
    // IsPathPresent trims the string it is given in place, which the next check on padded shows.
    EXPECT_TRUE(IsPathPresent(padded));
    EXPECT_EQ(padded, Path("a.txt"));

    // With overwrite off an existing target makes the copy return false and leaves b.txt as it
    // was; with overwrite on it is replaced.
    EXPECT_FALSE(CopyFileFso(Path("a.txt"), Path("b.txt"), false));
    EXPECT_EQ(ReadBytes(Path("b.txt")), QByteArray("b"));
    EXPECT_TRUE(CopyFileFso(Path("a.txt"), Path("b.txt"), true));
    EXPECT_EQ(ReadBytes(Path("b.txt")), QByteArray("a"));
    // A missing source or a missing target folder throws FileError instead of returning false.
    EXPECT_THROW(CopyFileFso(Path("missing"), Path("c.txt"), false), FileError);
    EXPECT_THROW(CopyFileFso(Path("a.txt"), Path("no/such/c.txt"), false), FileError);
    // A copy reads its source as every file is read: what is no file, or too large a file,
    // is neither waited on nor copied, and nothing is left at the target. Nor is it taken
    // for a missing file, which a template would be copied over.
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        // Each case gets a source of its own (no1.jpg, no2.jpg, ...) so nothing left by one case
        // can feed the next.
        const QString source = Path(QString("no%1.jpg").arg(++n));
        // Each case builds an unreadable source against kPictureFileBound, the size bound its
        // reads are held to.
        c.make(source, platform::kPictureFileBound);
        EXPECT_THROW(CopyFileFso(source, Path("copy.jpg"), true), FileError);
        EXPECT_FALSE(QFileInfo::exists(Path("copy.jpg")));
        // These sources are not reported as missing or empty, so code that copies a template over
        // a missing file leaves them alone.
        EXPECT_FALSE(IsMissingOrEmpty(source));
    }
    WriteBytes(Path("empty"), "");
    // A link to nothing counts as missing, as do an absent file and a zero-byte one.
    ASSERT_TRUE(QFile::link(Path("nowhere"), Path("dangling")));
    for (const char* missing : {"missing", "empty", "dangling"})
        EXPECT_TRUE(IsMissingOrEmpty(Path(missing))) << missing;
    EXPECT_FALSE(IsMissingOrEmpty(Path("a.txt")));

    // Only format 4 gives text for an existing file here; format 3 gives an empty string, as does
    // a missing file.
    EXPECT_NE(GetFileDate(Path("a.txt"), 4), "");
    EXPECT_EQ(GetFileDate(Path("a.txt"), 3), "");
    EXPECT_EQ(GetFileDate(Path("missing"), 4), "");
    // DeleteFileFso returns true for the deletion and false once the file is gone.
    EXPECT_TRUE(DeleteFileFso(Path("a.txt")));
    EXPECT_FALSE(DeleteFileFso(Path("a.txt")));
    // MakeFolderIfMissing makes only the last level: x and x/y do not exist, so it throws.
    EXPECT_THROW(MakeFolderIfMissing(Path("x/y/z")), FileError); // only the last level
    EXPECT_EQ(YesNo(true), "Yes");
    EXPECT_EQ(YesNo(false), "No");
}

TEST_F(DataFolders, FileAgesAreComparedAsTimes)
{
    WriteBytes(Path("old"), "o");
    WriteBytes(Path("new"), "n");
    // The ages are seconds before now: "old" an hour back, "new" ten seconds back, so the two
    // differ well beyond any timestamp rounding.
    testsupport::SetFileAge(Path("old"), -3600);
    testsupport::SetFileAge(Path("new"), -10);
    EXPECT_TRUE(IsFileNewer(Path("new"), Path("old")));
    EXPECT_FALSE(IsFileNewer(Path("old"), Path("new")));
    // Newer means strictly newer: a file against itself is false, and a missing file on either
    // side is false too.
    EXPECT_FALSE(IsFileNewer(Path("new"), Path("new")));
    EXPECT_FALSE(IsFileNewer(Path("missing"), Path("old")));
    EXPECT_FALSE(IsFileNewer(Path("new"), Path("missing")));
}

// Only the exact text "/s" is a saver run; upper case, a leading blank or an extra argument all
// make it an ordinary run.
TEST_F(DataFolders, ScreenSaverRunNeedsExactlySlashS)
{
    const struct {
        const char* line;
        bool saver;
    } cases[] = {{"/s", true},  {"/S", false},   {"", false},   {"/p 1234", false},
                 {"/c", false}, {"/s x", false}, {" /s", false}};
    for (const auto& c : cases) {
        appinfo::SetCommandLine(c.line);
        EXPECT_EQ(IsScreenSaverRun(), c.saver) << c.line;
    }
}

TEST_F(DataFolders, TheStoredProgramPathFollowsTheProgramFolder)
{
    namespace reg = platform::registry;
    // The stored path is written from the program folder each time, so a changed "Path" is put
    // back.
    StoreProgramPath();
    EXPECT_EQ(GetStoredProgramPath(), ProgramFolder());
    reg::SaveSetting("Almanorvique", "Setting", "Path", "/elsewhere");
    reg::SaveSetting("Almanorvique", "Setting", "Other", "x");
    StoreProgramPath();
    EXPECT_EQ(GetStoredProgramPath(), ProgramFolder());
    // The same store also drops other values under that section: "Other" is gone and its default
    // comes back.
    EXPECT_EQ(reg::GetSetting("Almanorvique", "Setting", "Other", "gone"), "gone");
}

TEST_F(DataFolders, RegistryStandInRoundTrip)
{
    namespace reg = platform::registry;
    // Without the create flag a write to a key that does not exist fails; with it the key is made.
    EXPECT_FALSE(reg::WriteValue("Software\\Test", "Name", reg::Value::Text("x"))); // no such key
    EXPECT_TRUE(reg::WriteValue("Software\\Test", "Name", reg::Value::Text("x"), true));
    // Key paths ignore case and take forward slashes, so "software/test" and "SOFTWARE\\TEST" name
    // the same key.
    EXPECT_TRUE(reg::WriteValue("software/test", "Empty", reg::Value::Text(""), false));
    // 4000000000 is above the signed 32-bit range but fits an unsigned one; it reads back whole
    // with type DWord.
    EXPECT_TRUE(reg::WriteValue("Software\\Test", "Count", reg::Value::Number(4000000000u)));
    ASSERT_TRUE(reg::ReadValue("SOFTWARE\\TEST", "name").has_value());
    EXPECT_EQ(reg::ReadValue("SOFTWARE\\TEST", "name")->text, "x");
    ASSERT_TRUE(reg::ReadValue("Software\\Test", "Empty").has_value()); // empty is not missing
    EXPECT_EQ(reg::ReadValue("Software\\Test", "Empty")->text, "");
    EXPECT_FALSE(reg::ReadValue("Software\\Test", "Missing").has_value());
    EXPECT_EQ(reg::ReadValue("Software\\Test", "Count")->number, 4000000000u);
    EXPECT_EQ(reg::ReadValue("Software\\Test", "Count")->type, reg::ValueType::DWord);
    EXPECT_TRUE(reg::DeleteValue("Software\\Test", "Name"));
    EXPECT_FALSE(reg::ReadValue("Software\\Test", "Name").has_value());
    // Deleting the parent "Software" takes its subkey "Test" with it.
    EXPECT_TRUE(reg::DeleteKey("Software"));
    EXPECT_FALSE(reg::KeyExists("Software\\Test"));
    // The values are kept in a JSON file under the scratch folder's config folder.
    EXPECT_TRUE(QFileInfo::exists(dir_.path() + "/config/registry.json"));
}

namespace {
// Sets or unsets environment variables for one test and puts them back afterwards.
class ScopedEnv {
public:
    // Only the first Set of a name records what it was before, so however often a test sets it,
    // the destructor puts back the value from before the test.
    void Set(const char* name, const char* value)
    {
        if (!saved_.contains(name))
            saved_.insert(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
        // A null value unsets the variable instead of setting it to an empty string, which tests
        // treat differently.
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    // Each name was recorded once, so the order in which they are put back does not matter.
    ~ScopedEnv()
    {
        for (auto it = saved_.begin(); it != saved_.end(); ++it)
            it.value() ? qputenv(it.key().constData(), *it.value()) : qunsetenv(it.key().constData());
    }

private:
    // nullopt records a variable that was unset; a held value, even an empty one, records a set
    // one.
    QMap<QByteArray, std::optional<QByteArray>> saved_;
};
} // namespace

// A plain name, after trimming, is one non-empty path level: not "." or "..", no slash or NUL, at
// most 255 characters; a backslash, a dot prefix and "..." are all allowed.
TEST_F(DataFolders, AFolderNameIsOnePlainPathLevel)
{
    const struct {
        QString text;
        bool plain;
    } cases[] = {{"ann", true},
                 {"  ann  ", true},
                 {"Zoë", true},
                 {".hidden", true},
                 {"...", true},
                 {"a\\b", true},
                 {"", false},
                 {"   ", false},
                 {".", false},
                 {"..", false},
                 {" .. ", false},
                 {"a/b", false},
                 {"/", false},
                 {"../../etc", false},
                 {QString(255, 'x'), true},
                 {QString(256, 'x'), false},
                 {QString("a") + QChar(0), false}};
    // The text is printed on failure so the failing case can be told apart.
    for (const auto& c : cases)
        EXPECT_EQ(platform::IsPlainFolderName(c.text), c.plain) << c.text.toStdString();
    // The first candidate that is plain wins and is returned trimmed (" Ann " gives "Ann"); when
    // none is, the fallback is returned.
    EXPECT_EQ(platform::FirstPlainFolderName({"..", " Ann ", "Bob"}, "User"), "Ann");
    EXPECT_EQ(platform::FirstPlainFolderName({"..", "a/b", "  "}, "User"), "User");
}

TEST_F(DataFolders, TheUserFolderNeverLeadsOutOfTheProgramFolder)
{
    // A name that is no plain folder level gives way to the account's name.
    const QString account = platform::AccountName();
    // Every fallback case expects the account's name, which only means something if that name is
    // itself plain.
    ASSERT_TRUE(platform::IsPlainFolderName(account));
    const struct {
        const char* user;
        QString folder;
    } cases[] = {{"../../etc", account},
                 {"..", account},
                 {".", account},
                 {"   ", account},
                 {"a/b", account},
                 {"/etc", account},
                 {"Zoë", "Zoë"},
                 {" Zoë ", "Zoë"},
                 // the name of one of the program folder's files
                 {"Almanorvique.ini", account}};
    // A file of this name already sits in the program folder, so a user of that name cannot get a
    // folder there and falls back to the account name.
    WriteBytes(Path("Almanorvique.ini"), "Orientation=Portrait Top\r\n");
    for (const auto& c : cases) {
        platform::SetLoginNameOverride(QString::fromUtf8(c.user));
        SetupDataFolders();
        // For every case the user folder and the personal dates file stay directly inside the
        // program folder.
        EXPECT_EQ(gDataFolder, Path(c.folder)) << c.user;
        EXPECT_TRUE(QFileInfo(gDataFolder).isDir()) << c.user;
        EXPECT_EQ(QFileInfo(gPersonalDatesFile).absolutePath(), Path(c.folder)) << c.user;
    }
    // Neither "../../etc" nor "a/b" made anything outside or below the expected folder.
    EXPECT_FALSE(QFileInfo::exists(dir_.path() + "/etc"));
    EXPECT_FALSE(QFileInfo::exists(Path("a")));
}

TEST_F(DataFolders, TheCountryComesFromTheFirstLocaleVariableNamingOne)
{
    const struct {
        const char* value;
        const char* country;
    } names[] = {{"de_AT.UTF-8@euro", "Austria"},
                 {"en_GB.UTF-8", "United Kingdom"},
                 {"sr_RS@latin", "Serbia"},
                 {"C", ""},
                 {"POSIX", ""},
                 {"C.UTF-8", ""},
                 {"en", ""},
                 {"", ""},
                 {"xx_ZZ", ""},
                 {"_", ""}};
    // The country is the territory part between "_" and "." or "@"; C, POSIX, a language alone, an
    // empty value or an unknown code give nothing.
    for (const auto& c : names)
        EXPECT_EQ(platform::CountryOfLocaleName(c.value), c.country) << c.value;

    // A plain locale country wins; otherwise LC_ALL, LC_TIME, LC_MESSAGES and LANG are tried in
    // order, skipping any that is empty or names no country, and "Default" is the last resort. In
    // the fifth case LC_ALL=C and the empty LC_TIME are skipped, so fr_FR gives "France" before
    // LANG is read.
    const struct {
        const char* locale; // what the locale itself says
        const char *all, *time, *messages, *lang;
        const char* folder;
    } cases[] = {
        {"Zoë Land", "de_DE.UTF-8", nullptr, nullptr, nullptr, "Zoë Land"},
        {"   ", nullptr, nullptr, nullptr, "C", "Default"},       // LANG=C
        {"   ", nullptr, nullptr, nullptr, nullptr, "Default"},   // no locale at all
        {"   ", nullptr, "de_DE.UTF-8", nullptr, "C", "Germany"}, // LANG=C, LC_TIME names one
        {"..", "C", "", "fr_FR", "en_GB.UTF-8", "France"},        // LC_ALL=C names none
        {"a/b", "en_IE.UTF-8", "de_DE", "fr_FR", "en_GB", "Ireland"},
        {"../../etc", nullptr, nullptr, nullptr, "en_US.UTF-8", "United States"},
    };
    // One ScopedEnv for the whole loop: each case overwrites all four variables, and the values
    // from before the test come back once at its end.
    ScopedEnv env;
    for (const auto& c : cases) {
        // Names that are not plain ("..", "a/b", "../../etc") or only blanks are ignored in favour
        // of the variables.
        platform::SetLocaleCountryOverride(QString::fromUtf8(c.locale));
        env.Set("LC_ALL", c.all);
        env.Set("LC_TIME", c.time);
        env.Set("LC_MESSAGES", c.messages);
        env.Set("LANG", c.lang);
        EXPECT_EQ(platform::CountryFolderName(), QString::fromUtf8(c.folder))
            << c.locale << " " << (c.lang ? c.lang : "-");
    }
}

TEST_F(DataFolders, TheDataHomeIsAnAbsoluteFolderOrNone)
{
    // A relative folder would make the data depend on the folder the program starts in, and
    // a home of "/" would put it under /.local/share.
    const passwd* pw = getpwuid(geteuid());
    // The passwd entry's home is the last resort; it is cleaned and held to the same rules,
    // absolute and not "/", before .local/share is added.
    const QString accountHome = pw ? QDir::cleanPath(QString::fromLocal8Bit(pw->pw_dir)) : QString();
    const QString accountShare =
        QDir::isAbsolutePath(accountHome) && accountHome != "/" ? accountHome + "/.local/share" : QString();
    const struct {
        const char *xdg, *home;
        QString folder;
    } cases[] = {
        {"/srv/mine", "/home/zoë", "/srv/mine"},
        {"relative/share", "/home/zoë", "/home/zoë/.local/share"},
        {"", "/home/zoë/", "/home/zoë/.local/share"},
        {nullptr, "/home/zoë", "/home/zoë/.local/share"},
        {nullptr, "/", ""},
        {"share", "//", ""},
        {nullptr, "home/zoë", accountShare}, // a relative home: the account's own
        {nullptr, "", accountShare},
        {nullptr, nullptr, accountShare},
    };
    // The fixture points the data home into the scratch folder; clearing that override makes
    // UserDataHome read the environment.
    platform::SetUserDataHomeOverride(QString()); // the system's answer, not the fixture's
    ScopedEnv env;
    for (const auto& c : cases) {
        env.Set("XDG_DATA_HOME", c.xdg);
        env.Set("HOME", c.home);
        EXPECT_EQ(platform::UserDataHome(), c.folder) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
}

TEST_F(DataFolders, WithoutAHomeTheRegistryStoreStaysInTheUserFolder)
{
    namespace reg = platform::registry;
    ScopedEnv env;
    // All three variables are unset, so the store has no home-based place and no explicit path.
    env.Set("HOME", nullptr);
    env.Set("XDG_CONFIG_HOME", nullptr);
    env.Set("ALMANORVIQUE_REGISTRY", nullptr);
    reg::SetConfigFolder(QString()); // the system's answers, not the fixture's
    reg::SetStorePath(QString());
    reg::SetHomelessConfigFolder(QString());
    // Before setup there is no store path at all, not one built on an empty HOME.
    EXPECT_EQ(reg::StorePath(), ""); // never "/.config/..."
    SetupDataFolders();
    // SetupDataFolders gives the registry a config folder inside the user folder, and the store
    // and the stored program path then live there.
    EXPECT_EQ(reg::ConfigFolder(), Path("tester/.config"));
    EXPECT_EQ(reg::StorePath(), Path("tester/.config/Almanorvique/registry.json"));
    StoreProgramPath();
    EXPECT_TRUE(QFileInfo::exists(Path("tester/.config/Almanorvique/registry.json")));
    EXPECT_EQ(GetStoredProgramPath(), ProgramFolder());

    // ConfigFolder reads the environment on every call: a relative XDG_CONFIG_HOME is ignored,
    // HOME gives HOME/.config, and an absolute XDG_CONFIG_HOME wins over both.
    env.Set("XDG_CONFIG_HOME", "relative/config"); // not absolute: ignored
    EXPECT_EQ(reg::ConfigFolder(), Path("tester/.config"));
    env.Set("HOME", "/home/someone");
    EXPECT_EQ(reg::ConfigFolder(), "/home/someone/.config");
    env.Set("XDG_CONFIG_HOME", "/xdg");
    EXPECT_EQ(reg::ConfigFolder(), "/xdg");
    // Cleared so the homeless folder set by this test's setup does not carry into later tests.
    reg::SetHomelessConfigFolder(QString());
}

TEST_F(DataFolders, ASkippedStepSaysWhatFailedAndAQuietStartSaysNothing)
{
    testing::internal::CaptureStderr();
    bool nextRan = false;
    // Step runs its function, reports a failure on stderr with the path that failed, and lets the
    // next step run.
    mduLib::Step([&] { MakeFolderIfMissing(ProgramFolder() + "/no/such/level"); });
    mduLib::Step([&] { nextRan = true; });
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(nextRan);
    EXPECT_NE(said.find("no/such/level"), std::string::npos) << said;

    // No "Almanorvique.dat" in the start folder is the usual case, not a failure.
    testing::internal::CaptureStderr();
    SetupDataFolders();
    // Nothing at all may be printed when the data file is simply absent.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

namespace {
// Hands the folder and everything under it, hidden and system entries included, to another
// account. GiveAway comes before && so each entry is still tried after one fails; the result is
// true only if every entry was given away.
bool GiveAwayAll(const QString& folder)
{
    bool ok = GiveAway(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        ok = GiveAway(it.next()) && ok;
    return ok;
}

QStringList FilesUnder(const QString& folder)
{
    // Hidden and system files are included and the list is sorted, so two snapshots of a folder
    // can be compared as they stand.
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Gives the owner read, write and search on the folder and every subfolder, so a case that left
// them read-only cannot stop removeRecursively or the next case; files need no change, since
// removing them depends on their folder.
void MakeWritable(const QString& folder)
{
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::setPermissions(it.next(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
} // namespace

// Where a user's data goes, and what of it is written, when the program folder or the user
// folder holds what another account put there, what the user made read-only or linked,
// or when the program folder cannot be written: a whole start and close of the calendar.
class UserFolder : public testsupport::ProgramFolderTest {
public:
    using ProgramFolderTest::Path;
    using ProgramFolderTest::ProgramFolder;
    // A place under the scratch folder outside the program and data folders, for files the program
    // must not touch.
    QString Outside(const QString& f) const { return dir_.path() + "/home/" + f; }
    // A file of the user's outside every data folder, older than the year templates.
    void PutPrecious(const QString& name)
    {
        WriteBytes(Outside(name), "precious\r\n");
        // 400 days back, 400 * 24 * 3600 = 34560000 seconds, older than the shipped year
        // templates.
        testsupport::SetFileAge(Outside(name), -400LL * 24 * 3600);
    }

protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // UK English makes dates day-first, as in "24/12" and "05/03" that the checks look for.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        platform::ResetProgramEnded();
        // A no-op end handler, so a request to end the program ends the case and not the test
        // process; ResetProgramEnded clears any earlier request.
        platform::SetEndProgramHandler([] {});
    }
    void TearDown() override
    {
        // A case may leave the program folder read-only or given away; write access comes back
        // before the base fixture removes the scratch folder.
        MakeWritable(ProgramFolder());
        platform::SetEndProgramHandler(nullptr);
        QLocale::setDefault(QLocale::c());
        ProgramFolderTest::TearDown();
    }
    // A program folder as shipped: templates, the country's holidays, the program folders.
    void FreshProgramFolder()
    {
        // Write access is restored first, since the previous case may have removed it and
        // removeRecursively would then leave files behind.
        MakeWritable(ProgramFolder());
        QDir(ProgramFolder()).removeRecursively();
        QDir(DataHome()).removeRecursively();
        QDir().mkpath(ProgramFolder());
        // Only the ini templates and the United Kingdom holidays are shipped; the empty program
        // folders are made next.
        CopyShippedData({"ini", "Dates/United Kingdom dates"});
        for (const char* f : {"Images/AlmanorviqueCentral", "Images/Wallpaper", "Styles", "Update", "Help"})
            QDir().mkpath(Path(f));
        ResetRunState();
    }
    QString DataHome() const { return dir_.path() + "/data"; }
    // A start through the full load.
    std::unique_ptr<testsupport::TestCalendar> Start()
    {
        // Run state is reset so each start acts as a fresh program run.
        ResetRunState();
        SetupDataFolders();
        auto w = std::make_unique<testsupport::TestCalendar>();
        // The calendar opens on the fixed clock's day; firing Timer1 runs the full load the same
        // way a real start would.
        w->ShowMe(0, QDate(2026, 12, 10));
        w->Timer1.Fire();
        // The message about where the data lives is queued to the event loop, so it is only shown,
        // and captured, after events are processed.
        QCoreApplication::processEvents(); // where the data lives is said from the event loop
        return w;
    }

    // Fixed at 10 December 2026, so 2026 is the current year and the files for 2025 and 2027 are
    // the years around it.
    platform::FixedClock clock_{QDateTime(QDate(2026, 12, 10), QTime(10, 0))};
};

TEST_F(UserFolder, NothingOfAnotherAccountIsUsedAndOnlyTheUsersChangesAreAskedAbout)
{
    const QString account = platform::AccountName();
    const struct Case {
        const char* what;
        const char* user;
        // A case whose setup needs another account, such as GiveAway failing, returns false and is
        // skipped with a printed note.
        std::function<bool(UserFolder&)> prepare; // false: cannot be set up by this account
        QString dataFolder;                       // relative to the scratch folder
        bool saysWhere;                           // a box on the first start
        const char* precious;                     // a file outside that must stay as it was
        bool yearFileReadOnly;                    // the year's file refuses the note
    } cases[] = {
        {"a user folder another account made, with a link into the user's files", "tester",
         [](UserFolder& t) {
             t.PutPrecious("precious.txt");
             QDir().mkpath(t.Path("tester/United Kingdom"));
             QFile::link(t.Outside("precious.txt"), t.Path("tester/United Kingdom/2027"));
             // The whole user folder belongs to another account, so the data moves to a folder
             // named for the account and the first start says where.
             return GiveAwayAll(t.Path("tester"));
         },
         "program/" + account, true, "precious.txt", false},
        {"a link another account put into the user's own folder", "tester",
         [](UserFolder& t) {
             t.PutPrecious("precious.txt");
             QDir().mkpath(t.Path("tester/United Kingdom"));
             QFile::link(t.Outside("precious.txt"), t.Path("tester/United Kingdom/2027"));
             // Only the link is given away; the folder is the user's, yet the data still moves and
             // the precious file must stay as it was.
             return GiveAway(t.Path("tester/United Kingdom/2027"));
         },
         "program/" + account, true, "precious.txt", false},
        {"a link of the user's to an empty folder another account owns", "tester",
         [](UserFolder& t) {
             QDir().mkpath(t.Outside("theirs"));
             // The user's own link leads to an empty folder another account owns, so that folder
             // is not used.
             return QFile::link(t.Outside("theirs"), t.Path("tester")) && GiveAway(t.Outside("theirs"));
         },
         "program/" + account, true, nullptr, false},
        {"the user's own link, written through", "tester",
         [](UserFolder& t) {
             t.PutPrecious("mine.txt");
             QDir().mkpath(t.Path("tester/United Kingdom"));
             // The user owns both the link and its target, so the data stays in "tester" and the
             // year file is written through the link.
             return QFile::link(t.Outside("mine.txt"), t.Path("tester/United Kingdom/2027"));
         },
         "program/tester", false, nullptr, false},
        {"a year file the user made read-only", "tester",
         [](UserFolder& t) {
             const QString f = t.Path("tester/United Kingdom/2026");
             WriteBytes(f, "Caption:05/05=mine\r\n");
             testsupport::SetFileAge(f, -400LL * 24 * 3600);
             // Read-only for everyone; the close must ask about this file and leave its bytes
             // unchanged.
             return QFile::setPermissions(f, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
         },
         "program/tester", false, nullptr, true},
        {"a user named like the program's dates folder", "Dates", [](UserFolder&) { return true; },
         "program/" + account, false, nullptr, false},
        {"a read-only program folder", "tester",
         [](UserFolder& t) { return QFile::setPermissions(t.ProgramFolder(), QFile::ReadOwner | QFile::ExeOwner); },
         "data/Almanorvique/tester", true, nullptr, false},
        {"a program folder another account owns", "tester",
         [](UserFolder& t) {
             // Others keep read and search rights, so this account can still read the shipped
             // files after giving the folder away.
             QFile::setPermissions(t.ProgramFolder(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                          QFile::ExeOther);
             return GiveAway(t.ProgramFolder());
         },
         "data/Almanorvique/tester", true, nullptr, false},
        // An upgrade or a removal of the program would take the data with it; as the usual
        // place of an installed program's data it is not said.
        {"an installed program folder the account may write", "tester",
         [](UserFolder& t) {
             // An installed folder the account may write still sends the data to the data home,
             // without a box.
             testsupport::MarkInstalled(t.ProgramFolder());
             return true;
         },
         "data/Almanorvique/tester", false, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProgramFolder();
        if (!c.prepare(*this)) {
            std::printf("skipped (this account cannot set it up): %s\n", c.what);
            continue;
        }
        platform::SetLoginNameOverride(QString::fromUtf8(c.user));
        // The precious bytes and the program folder's files are read before the start, so changes
        // made by the start and close can be compared against them.
        const QByteArray precious = c.precious ? ReadBytes(Outside(c.precious)) : QByteArray();
        const QStringList programFiles = FilesUnder(ProgramFolder());
        const QString folder = dir_.path() + "/" + c.dataFolder;
        const QString country = folder + "/United Kingdom/";
        {
            // The scripted boxes live only in this block, so the second start below gets a fresh
            // ScriptedMessageBox with nothing shown.
            platform::ScriptedMessageBox boxes;
            testing::internal::CaptureStderr();
            auto w = Start();
            const std::string said = testing::internal::GetCapturedStderr();
            EXPECT_EQ(gDataFolder, folder);
            EXPECT_EQ(gPersonalDatesFile, folder + "/PersonalDates");
            EXPECT_TRUE(QFileInfo::exists(country + "Almanorvique.ini"));
            // The 2025 file holding Christmas Day shows the year files were made from the shipped
            // holidays in the chosen folder.
            EXPECT_TRUE(ReadBytes(country + "2025").contains("Christmas Day"));
            if (c.saysWhere) {
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_TRUE(boxes.Shown()[0].prompt.contains(folder)) << boxes.Shown()[0].prompt.toStdString();
                EXPECT_NE(said.find(folder.toStdString()), std::string::npos) << said;
            } else {
                EXPECT_TRUE(boxes.Shown().empty())
                    << (boxes.Shown().empty() ? "" : boxes.Shown()[0].prompt.toStdString());
                EXPECT_EQ(said.find("the data is kept in"), std::string::npos) << said;
            }
            if (c.precious) {
                EXPECT_EQ(ReadBytes(Outside(c.precious)), precious);
                // The data folder's 2027 is no link after the start, so nothing was written
                // through one into the user's file.
                EXPECT_FALSE(QFileInfo(country + "2027").isSymLink());
            }
            if (c.dataFolder.startsWith("data/")) { // nothing goes into the program folder
                EXPECT_EQ(FilesUnder(ProgramFolder()), programFiles);
            }

            // What the user enters is kept, and only a file holding the user's entries is
            // asked about.
            boxes.Clear();
            // "No" answers the read-only question, if it comes; no other case may show a box at
            // the close.
            boxes.QueueAnswer(platform::vbNo);
            mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption");
            w->SetActivity(conv::DateText(QDate(2026, 12, 24)), "Presents");
            w->Unload();
            EXPECT_TRUE(ReadBytes(folder + "/PersonalDates").contains("Caption:05/03=Mine"));
            if (c.yearFileReadOnly) {
                ASSERT_EQ(boxes.Shown().size(), 1u);
                EXPECT_TRUE(boxes.Shown()[0].prompt.contains("read-only")) << boxes.Shown()[0].prompt.toStdString();
                EXPECT_EQ(ReadBytes(country + "2026"), QByteArray("Caption:05/05=mine\r\n"));
                // Root can write whatever the permissions say, so this check holds only for other
                // accounts.
                EXPECT_FALSE(QFileInfo(country + "2026").isWritable() && geteuid() != 0);
            } else {
                EXPECT_TRUE(boxes.Shown().empty())
                    << (boxes.Shown().empty() ? "" : boxes.Shown()[0].prompt.toStdString());
                EXPECT_TRUE(ReadBytes(country + "2026").contains("Activity:24/12=Presents"));
            }
        }
        // After the close the user's own link is still a link, and its target has gained the
        // year's holidays.
        if (QString(c.what).contains("own link")) {
            EXPECT_TRUE(QFileInfo(country + "2027").isSymLink());
            EXPECT_TRUE(ReadBytes(Outside("mine.txt")).contains("New Year"));
        }
        // The data folder is said once: the next start finds it and says nothing.
        platform::ScriptedMessageBox again;
        // A second start in the same folder shows no box, since the folder was already said.
        auto w = Start();
        EXPECT_EQ(gDataFolder, folder);
        EXPECT_TRUE(again.Shown().empty());
        again.QueueAnswer(platform::vbNo);
        w->Unload();
    }
}

namespace {
// Every file under folder with its bytes, by its path inside the folder.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    // Paths are relative to the folder, so the maps of two different folders compare by layout and
    // bytes alone.
    QMap<QString, QByteArray> files;
    for (const QString& f : FilesUnder(folder))
        files.insert(QDir(folder).relativeFilePath(f), ReadBytes(f));
    return files;
}
} // namespace

// A folder of the user's swapped while the calendar runs, at the user folder or one level
// lower, for another account's link or folder: what the user enters next goes into no file
// of theirs, is said, and waits in the window until the folder is the user's again.
TEST_F(UserFolder, AFolderSwappedWhileRunningIsNotWrittenThroughAndTheEntriesWait)
{
    const struct Case {
        const char* what;
        const char* level; // the folder swapped
        bool link;         // for another account's link to their folder, else for that folder
    } cases[] = {
        {"the user folder, for another account's link", "tester", true},
        {"the country folder, for another account's link", "tester/United Kingdom", true},
        {"the user folder, for another account's folder", "tester", false},
        {"the country folder, for another account's folder", "tester/United Kingdom", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshProgramFolder();
        platform::SetLoginNameOverride("tester");
        platform::ScriptedMessageBox boxes;
        auto w = Start();
        ASSERT_EQ(gDataFolder, Path("tester"));
        // Swapping the user folder puts the personal dates behind the swap as well; swapping the
        // country folder affects only the year files.
        const bool atUser = QString(c.level) == "tester";
        const QString theirs = Outside("theirs");
        QDir(theirs).removeRecursively();
        // Three files the other account owns, at both levels, so whatever is written through the
        // swap shows in the comparison.
        WriteBytes(theirs + "/PersonalDates", "Caption:01/01=Theirs\r\n");
        WriteBytes(theirs + "/2026", "Caption:01/01=Theirs\r\n");
        WriteBytes(theirs + "/United Kingdom/2026", "Caption:01/01=Theirs\r\n");
        const QMap<QString, QByteArray> before = Contents(theirs);
        const QString level = Path(c.level);
        // The user's real folder is moved aside to ".moved"; its place then takes the link or the
        // other account's folder.
        ASSERT_TRUE(QDir().rename(level, level + ".moved"));
        // For a link, only the link is given away and its target is theirs; for a folder, theirs
        // is moved into place and handed over whole.
        const bool planted =
            c.link ? QFile::link(theirs, level) && GiveAway(level) : QDir().rename(theirs, level) && GiveAwayAll(level);
        // Undoes the swap: the link is removed, or the folder goes back to theirs, and the user's
        // folder returns. Without ".moved" it does nothing, so a second call is harmless.
        const auto putBack = [&] {
            if (!QFileInfo::exists(level + ".moved"))
                return;
            if (c.link)
                QFile::remove(level);
            else
                QDir().rename(level, theirs);
            QDir().rename(level + ".moved", level);
        };
        if (!planted) {
            putBack();
            std::printf("skipped (this account cannot set it up): %s\n", c.what);
            // Queued so a question asked when w closes at the end of this pass still gets an
            // answer.
            boxes.QueueAnswer(platform::vbNo);
            continue;
        }

        testing::internal::CaptureStderr();
        // Guarded catches a failure from these entries, as the window's own events would, so the
        // test goes on.
        platform::Guarded("test", [&] {
            mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption");
            w->SetActivity(conv::DateText(QDate(2026, 12, 24)), "Presents");
        });
        const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
        // At the user level both the personal dates and the year file are refused (two reports);
        // at the country level only the year file is (one).
        EXPECT_EQ(said.count(level + " belongs to another account"), atUser ? 2 : 1) << said.toStdString();
        // Their files are unchanged: behind the link, or in the folder now standing at level.
        EXPECT_EQ(Contents(c.link ? theirs : level), before);
        EXPECT_TRUE(boxes.Shown().empty());
        // Below a country folder swapped, the personal dates were written where they belong.
        EXPECT_EQ(ReadBytes(Path("tester.moved/PersonalDates")).contains("Mine"), false);
        EXPECT_EQ(ReadBytes(Path("tester/PersonalDates")).contains("Caption:05/03=Mine"), !atUser);

        // The close asks; the user puts the folder back meanwhile, and "Yes" writes the entries.
        boxes.WhileShown(putBack);
        boxes.QueueAnswer(platform::vbYes);
        w->Unload();
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].prompt.contains(level + " belongs to another account"))
            << boxes.Shown()[0].prompt.toStdString();
        EXPECT_TRUE(ReadBytes(Path("tester/PersonalDates")).contains("Caption:05/03=Mine"));
        EXPECT_TRUE(ReadBytes(Path("tester/United Kingdom/2026")).contains("Activity:24/12=Presents"));
        // Theirs is compared again after it has been moved back, so nothing reached it at the
        // close either.
        EXPECT_EQ(Contents(theirs), before);
    }
}

TEST_F(DataFolders, AnInstalledProgramFolderIsOnlyReadWhoeverRunsIt)
{
    // Marked installed while the account can still write the folder; the data goes under the data
    // home all the same.
    testsupport::MarkInstalled(ProgramFolder());
    platform::ScriptedMessageBox boxes;
    testing::internal::CaptureStderr();
    SetupDataFolders();
    QCoreApplication::processEvents();
    // Nothing is printed and no box is shown, since the data home is the usual place for an
    // installed program's data.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(gDataFolder, dir_.path() + "/data/Almanorvique/tester");
    EXPECT_TRUE(QFileInfo(gDataFolder).isDir());
    EXPECT_EQ(gImagesFolder, Path("Images/")); // the shipped files are still read there
    // After setup the program folder holds only the install note: no folder was made in it.
    EXPECT_EQ(QDir(ProgramFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{appinfo::kInstalledNote});
    // Root may write there; a style saved there would be lost to an upgrade, so none is.
    EXPECT_FALSE(platform::WriteFileWhole(Path("Styles/Mine.ini"), "Clock Colour=Red\r\n"));
    EXPECT_TRUE(platform::LastWriteFailure().contains("installed program"))
        << platform::LastWriteFailure().toStdString();
    EXPECT_TRUE(platform::WriteFileWhole(gDataFolder + "/PersonalDates", "Caption:05/03=Mine\r\n"));
}

// An installed program run by an account without a home (HOME unset or "/", root's too)
// has nowhere to keep data: nothing is made or written in its tree, the start says why, and
// what the user enters is asked about at the close.
TEST_F(UserFolder, AnInstalledProgramWithoutAHomeWritesNothingIntoItsTree)
{
    FreshProgramFolder();
    testsupport::MarkInstalled(ProgramFolder());
    const QStringList shipped = FilesUnder(ProgramFolder());
    // The override is cleared and HOME is "/", so UserDataHome gives nothing and there is no place
    // for data.
    platform::SetUserDataHomeOverride(QString());
    ScopedEnv env;
    env.Set("XDG_DATA_HOME", nullptr);
    env.Set("HOME", "/");
    platform::ScriptedMessageBox boxes;
    testing::internal::CaptureStderr();
    auto w = Start();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(said.contains("no home folder")) << said.toStdString();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].prompt.contains("no home folder")) << boxes.Shown()[0].prompt.toStdString();
    // Guarded, since with no data folder the write cannot succeed.
    platform::Guarded("test", [&] { mduLib::SetValue("05/03", "Mine", gPersonalDates, "Caption"); });
    boxes.QueueAnswer(platform::vbNo);
    w->Unload();
    // The close adds a second box naming the personal dates file that holds the unsaved entry.
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].prompt.contains(gPersonalDatesFile)) << boxes.Shown()[1].prompt.toStdString();
    // The installed tree is exactly as shipped, and the data folder was never made.
    EXPECT_EQ(FilesUnder(ProgramFolder()), shipped);
    EXPECT_FALSE(QFileInfo::exists(gDataFolder));
}

TEST_F(DataFolders, AUserNamedLikeAProgramFolderGetsAnotherFolder)
{
    const QString account = platform::AccountName();
    // Each name matches a program folder and falls back to the account; "User" is no program
    // folder and keeps its own name.
    for (const char* name : {"Dates", "ini", "Styles", "Images", "Help", "Update", "User"}) {
        platform::SetLoginNameOverride(name);
        SetupDataFolders();
        EXPECT_EQ(gDataFolder, Path(QString(name) == "User" ? "User" : account)) << name;
    }
    // The user named "Dates" never got personal dates written into the program's Dates folder.
    EXPECT_FALSE(QFileInfo::exists(Path("Dates/PersonalDates")));
    // Named like them only in case: a folder of its own.
    platform::SetLoginNameOverride("dates");
    SetupDataFolders();
    EXPECT_EQ(gDataFolder, Path("dates"));
}
