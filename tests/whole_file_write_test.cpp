// Whole-file writes: what a write leaves beside its file when it is cut short, what the
// new file keeps of the old one, and where a write through a link goes, or must not go.
#include "support/test_folders.h"
#include "system/whole_file_write.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::GiveAway;
using testsupport::ReadBytes;
using testsupport::WriteBytes;

namespace {
QStringList Entries(const QString& folder, QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System)
{
    return QDir(folder).entryList(filters, QDir::Name);
}

// A write killed half-way: the child starts writing path and ends before it is done.
void KilledWrite(const QString& path)
{
    const pid_t pid = fork();
    if (pid == 0) {
        platform::WriteFileWhole(path, [](const platform::ByteSink& sink) {
            sink("half of the new file");
            _exit(0);
            return true;
        });
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
}

mode_t ModeOf(const QString& path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

} // namespace

class WholeFileWrite : public ::testing::Test {
protected:
    QString Path(const QString& f) const { return dir_.filePath(f); }
    QTemporaryDir dir_;
};

TEST_F(WholeFileWrite, WhatAKilledWriteLeavesIsHiddenAndCleanedAway)
{
    const QString path = Path("2026");
    WriteBytes(path, "old\r\n");
    WriteBytes(Path("2026.backup"), "the user's own\r\n");
    KilledWrite(path);
    QStringList left = Entries(dir_.path());
    left.removeAll("2026");
    left.removeAll("2026.backup");
    ASSERT_EQ(left.size(), 1) << left.join(' ').toStdString();
    // Hidden, so that no menu or listing offers it, and ours, so that it is cleaned.
    EXPECT_TRUE(left[0].startsWith(".2026.")) << left[0].toStdString();
    EXPECT_TRUE(platform::IsTemporaryName(left[0])) << left[0].toStdString();
    EXPECT_EQ(Entries(dir_.path(), QDir::Files), QStringList({"2026", "2026.backup"}));
    EXPECT_EQ(ReadBytes(path), QByteArray("old\r\n"));
    platform::RemoveLeftoverTemporaries(path);
    EXPECT_EQ(Entries(dir_.path()), QStringList({"2026", "2026.backup"}));

    // The same for a folder's clean-up at start.
    KilledWrite(path);
    KilledWrite(Path("PersonalDates"));
    EXPECT_EQ(Entries(dir_.path()).size(), 4);
    platform::RemoveLeftoverTemporariesIn(dir_.path());
    EXPECT_EQ(Entries(dir_.path()), QStringList({"2026", "2026.backup"}));
}

TEST_F(WholeFileWrite, TheNewFileKeepsTheOldFilesPermissions)
{
    const mode_t modes[] = {0600, 0640, 0644, 0660, 0604, 0700, 0755};
    for (const mode_t mode : modes) {
        const QString path = Path(QString::number(mode, 8));
        WriteBytes(path, "old\r\n");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        ASSERT_TRUE(platform::WriteFileWhole(path, "new\r\n")) << platform::LastWriteFailure().toStdString();
        EXPECT_EQ(ReadBytes(path), QByteArray("new\r\n"));
        EXPECT_EQ(ModeOf(path), mode) << std::oct << mode;
    }
    // A new file gets what the user's file-creation mask leaves.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    ASSERT_TRUE(platform::WriteFileWhole(Path("new"), "x"));
    EXPECT_EQ(ModeOf(Path("new")), 0666 & ~mask);
}

TEST_F(WholeFileWrite, AWriteThroughALinkReplacesTheFileItNamesAndKeepsTheLink)
{
    QDir().mkpath(Path("elsewhere"));
    QDir().mkpath(Path("data"));
    const struct {
        const char* what;
        const char* link;   // in data/
        const char* target; // what the link says
        const char* file;   // the file that gets the bytes
        const char* second; // a link the first one names, or nullptr
    } cases[] = {
        {"an absolute link", "abs", nullptr, "elsewhere/abs", nullptr},
        {"a relative link", "rel", "../elsewhere/rel", "elsewhere/rel", nullptr},
        {"a link in the same folder", "same", "same.real", "data/same.real", nullptr},
        {"a link to a link", "chain", "chain.next", "elsewhere/chain", "chain.next"},
        {"a link to a file not made yet", "dangling", "../elsewhere/not-yet", "elsewhere/not-yet", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString link = Path(QString("data/") + c.link);
        const QString file = Path(c.file);
        if (!QString(c.file).contains("not-yet"))
            WriteBytes(file, "old\r\n");
        if (c.second) {
            ASSERT_EQ(::symlink(QFile::encodeName(file).constData(),
                                QFile::encodeName(Path(QString("data/") + c.second)).constData()),
                      0);
        }
        const QByteArray says = c.target ? QByteArray(c.target) : QFile::encodeName(file);
        ASSERT_EQ(::symlink(says.constData(), QFile::encodeName(link).constData()), 0);
        const QString names = QFile::symLinkTarget(link);
        ASSERT_TRUE(platform::WriteFileWhole(link, "new\r\n")) << platform::LastWriteFailure().toStdString();
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFile::symLinkTarget(link), names);
        EXPECT_EQ(ReadBytes(file), QByteArray("new\r\n"));
        EXPECT_TRUE(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink());
    }
    // Nothing is left beside the links or the files.
    EXPECT_EQ(Entries(Path("elsewhere"), QDir::Hidden | QDir::Files).filter(QStringLiteral("almanorvique-save")),
              QStringList());
    EXPECT_EQ(Entries(Path("data"), QDir::Hidden | QDir::Files).filter(QStringLiteral("almanorvique-save")),
              QStringList());
}

TEST_F(WholeFileWrite, NoLinkOrFileOfAnotherAccountAndNoReadOnlyFileIsWritten)
{
    const QString precious = Path("home/precious.txt");
    const struct {
        const char* what;
        std::function<bool(const QString& path)> make; // false: this account cannot set it up
        const char* reason;
    } cases[] = {
        {"a link another account owns",
         [&](const QString& path) { return QFile::link(precious, path) && GiveAway(path); },
         "link belongs to another account"},
        {"a link of the user's to a link another account owns",
         [&](const QString& path) {
             const QString theirs = Path("data/theirs");
             QFile::remove(theirs);
             return QFile::link(precious, theirs) && GiveAway(theirs) && QFile::link(theirs, path);
         },
         "belongs to another account"},
        {"a file another account owns",
         [&](const QString& path) {
             WriteBytes(path, "precious\r\n");
             return GiveAway(path);
         },
         "the file belongs to another account"},
        {"a file the user made read-only",
         [&](const QString& path) {
             WriteBytes(path, "precious\r\n");
             return ::chmod(QFile::encodeName(path).constData(), 0444) == 0;
         },
         "read-only"},
        {"a link of the user's to a read-only file",
         [&](const QString& path) {
             return ::chmod(QFile::encodeName(precious).constData(), 0400) == 0 && QFile::link(precious, path);
         },
         "read-only"},
    };
    QDir().mkpath(Path("data"));
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(precious, "precious\r\n");
        ::chmod(QFile::encodeName(precious).constData(), 0644);
        const QString path = Path("data/" + QString::number(++n));
        if (!c.make(path)) {
            std::printf("skipped (this account cannot set it up): %s\n", c.what);
            continue;
        }
        const bool isLink = QFileInfo(path).isSymLink();
        EXPECT_FALSE(platform::WriteFileWhole(path, "Holiday lines\r\n"));
        EXPECT_TRUE(platform::LastWriteFailure().contains(c.reason)) << platform::LastWriteFailure().toStdString();
        EXPECT_TRUE(platform::LastWriteFailure().startsWith(path)) << platform::LastWriteFailure().toStdString();
        EXPECT_EQ(ReadBytes(isLink ? precious : path), QByteArray("precious\r\n"));
        EXPECT_EQ(QFileInfo(path).isSymLink(), isLink);
        // Nor is such a file put aside for a new one to take its place.
        EXPECT_EQ(platform::KeepFileAside(path), QString());
        EXPECT_TRUE(platform::LastWriteFailure().contains(c.reason)) << platform::LastWriteFailure().toStdString();
        EXPECT_EQ(ReadBytes(isLink ? precious : path), QByteArray("precious\r\n"));
    }
    EXPECT_EQ(Entries(Path("data"), QDir::Hidden | QDir::Files).filter(QStringLiteral("almanorvique-save")),
              QStringList());
    EXPECT_EQ(Entries(Path("home"), QDir::Hidden | QDir::Files), QStringList({"precious.txt"}));

    // The user's own link to the user's own file is written through.
    ::chmod(QFile::encodeName(precious).constData(), 0644);
    ASSERT_TRUE(QFile::link(precious, Path("data/mine")));
    EXPECT_TRUE(platform::WriteFileWhole(Path("data/mine"), "Holiday lines\r\n"));
    EXPECT_EQ(ReadBytes(precious), QByteArray("Holiday lines\r\n"));
}

// What is no file (a named pipe, a device), there or where the user's own link leads, is
// never replaced by the file a write makes: a link to /dev/null would otherwise turn a
// device of the system into a file, for an account that may write there.
TEST_F(WholeFileWrite, WhatIsNoFileIsNeverReplaced)
{
    const struct {
        const char* what;
        const char* at; // what is made there, linked to from the path written when not the path
        mode_t mode;
        bool linked;
    } cases[] = {
        {"a named pipe", "pipe", S_IFIFO | 0666, false},
        {"the user's own link to a named pipe", "pipe", S_IFIFO | 0666, true},
        {"the user's own link to a device", "null", S_IFCHR | 0666, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString there = Path(QString("%1%2").arg(c.at).arg(++n));
        const QString path = c.linked ? Path(QString("link%1").arg(n)) : there;
        // A device of the test's own (null's numbers), never one of the system's.
        if (::mknod(QFile::encodeName(there).constData(), c.mode, makedev(1, 3)) != 0) {
            std::printf("skipped (this account cannot make it): %s\n", c.what);
            continue;
        }
        if (c.linked) {
            ASSERT_TRUE(QFile::link(there, path));
        }
        EXPECT_FALSE(platform::WriteFileWhole(path, "Holiday lines\r\n"));
        EXPECT_TRUE(platform::LastWriteFailure().startsWith(path)) << platform::LastWriteFailure().toStdString();
        EXPECT_TRUE(platform::LastWriteFailure().contains("not a file")) << platform::LastWriteFailure().toStdString();
        struct stat st {};
        ASSERT_EQ(::lstat(QFile::encodeName(there).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & S_IFMT, c.mode & S_IFMT);
        EXPECT_EQ(QFileInfo(path).isSymLink(), c.linked);
    }
    EXPECT_EQ(Entries(dir_.path()).filter(QStringLiteral("almanorvique-save")), QStringList());
}

// A file kept aside keeps its bytes under a name of its own, never over one kept before;
// through the user's own link the file it names is kept aside and the link stays, so that
// the new file is written where the link leads.
TEST_F(WholeFileWrite, AFileKeptAsideNeverReplacesAnEarlierOneAndALinkStays)
{
    WriteBytes(Path("own.ini"), "damaged once");
    EXPECT_EQ(platform::KeepFileAside(Path("own.ini")), Path("own.ini.damaged"));
    WriteBytes(Path("own.ini"), "damaged again");
    EXPECT_EQ(platform::KeepFileAside(Path("own.ini")), Path("own.ini.damaged2"));
    EXPECT_FALSE(QFileInfo::exists(Path("own.ini")));
    EXPECT_EQ(ReadBytes(Path("own.ini.damaged")), "damaged once");
    EXPECT_EQ(ReadBytes(Path("own.ini.damaged2")), "damaged again");

    WriteBytes(Path("home/settings.ini"), "damaged");
    ASSERT_TRUE(QFile::link(Path("home/settings.ini"), Path("linked.ini")));
    EXPECT_EQ(platform::KeepFileAside(Path("linked.ini")), Path("home/settings.ini.damaged"));
    EXPECT_TRUE(QFileInfo(Path("linked.ini")).isSymLink());
    EXPECT_TRUE(platform::WriteFileWhole(Path("linked.ini"), "new\r\n"));
    EXPECT_EQ(ReadBytes(Path("home/settings.ini")), "new\r\n");
    EXPECT_EQ(ReadBytes(Path("home/settings.ini.damaged")), "damaged");

    EXPECT_EQ(platform::KeepFileAside(Path("missing.ini")), QString());
    EXPECT_FALSE(platform::LastWriteFailure().isEmpty());
}

namespace {
// Whether another process could lock folder now: a lock of ours on it would keep it out.
bool FolderFreeToLock(const QString& folder)
{
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
        _exit(fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : 1);
    }
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every file under folder (hidden ones too) with its bytes, and every folder, by its path
// inside folder.
QMap<QString, QByteArray> Contents(const QString& folder)
{
    QMap<QString, QByteArray> all;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        all.insert(QDir(folder).relativeFilePath(path),
                   QFileInfo(path).isDir() ? QByteArray("(folder)") : ReadBytes(path));
    }
    return all;
}
} // namespace

// The user's folder as the programs lay it out: program/tester/PersonalDates and
// program/tester/United Kingdom/2026.
class UserFolderWrite : public WholeFileWrite {
protected:
    void SetUp() override
    {
        for (const QString& f : {User("PersonalDates"), User("United Kingdom/2026")})
            WriteBytes(f, "Caption:01/01=Mine\r\n");
        platform::SetUserFolder(User());
    }
    void TearDown() override { platform::SetUserFolder(QString()); }
    QString User(const QString& f = {}) const { return Path("program/tester") + (f.isEmpty() ? "" : "/" + f); }
    // A folder laid out like the user's (and like its country folder), with a leftover of
    // an interrupted write beside each file.
    void LayOut(const QString& folder) const
    {
        for (const char* f : {"PersonalDates", "2026", "United Kingdom/2026"}) {
            WriteBytes(folder + "/" + f, "Caption:01/01=Theirs\r\n");
            const QFileInfo file(folder + "/" + f);
            WriteBytes(file.absolutePath() + "/." + file.fileName() + ".almanorvique-save-AbCdEf", "left");
        }
    }
};

// A folder of the user's swapped after the program found it, at the user folder or lower,
// for what another account owns: no write, folder made, file kept aside or removed, leftover
// removed or lock goes through it, and the failure names it. The user's own link to a
// folder of the user's own is followed as before.
TEST_F(UserFolderWrite, NothingGoesThroughAFolderSwappedForAnotherAccountsAtAnyLevel)
{
    const struct Kind {
        const char* what;
        // Puts it at level, from the folder elsewhere (laid out); false: cannot be set up.
        std::function<bool(const QString& level, const QString& elsewhere)> plant;
        bool refused;
    } kinds[] = {
        {"another account's link to a folder of the user's",
         [](const QString& level, const QString& elsewhere) {
             return QFile::link(elsewhere, level) && GiveAway(level);
         },
         true},
        {"another account's folder",
         [](const QString& level, const QString& elsewhere) {
             return QDir().rename(elsewhere, level) && GiveAway(level);
         },
         true},
        {"the user's own link to another account's folder",
         [](const QString& level, const QString& elsewhere) {
             return GiveAway(elsewhere) && QFile::link(elsewhere, level);
         },
         true},
        {"the user's own link to a folder of the user's own",
         [](const QString& level, const QString& elsewhere) { return QFile::link(elsewhere, level); }, false},
    };
    for (const char* levelName : {"", "United Kingdom"}) {
        for (const Kind& k : kinds) {
            SCOPED_TRACE(std::string(k.what) + " at " + (*levelName ? levelName : "the user folder"));
            const QString level = User(levelName);
            const QString elsewhere = Path("elsewhere");
            QDir(elsewhere).removeRecursively();
            LayOut(elsewhere);
            ASSERT_TRUE(QDir().rename(level, level + ".moved"));
            if (!k.plant(level, elsewhere)) {
                std::printf("skipped (this account cannot set it up): %s\n", k.what);
                QFile::remove(level);
                QDir().rename(level + ".moved", level);
                continue;
            }
            // Where what is planted leads.
            const QString there = QFileInfo(level).isSymLink() ? elsewhere : level;
            const QMap<QString, QByteArray> before = Contents(there);
            const auto refusedSaying = [&](const QString& path) {
                const QString said = platform::LastWriteFailure();
                EXPECT_TRUE(said.startsWith(path)) << said.toStdString();
                EXPECT_TRUE(said.contains(level + " belongs to another account")) << said.toStdString();
            };
            for (const QString& file : {level + "/2026", User("United Kingdom/2026")}) {
                SCOPED_TRACE(file.toStdString());
                EXPECT_EQ(platform::WriteFileWhole(file, "Caption:05/03=Entered\r\n"), !k.refused);
                if (k.refused)
                    refusedSaying(file);
                EXPECT_EQ(platform::KeepFileAside(file).isEmpty(), k.refused);
                if (k.refused)
                    refusedSaying(file);
                EXPECT_EQ(platform::MakeFolder(QFileInfo(file).absolutePath() + "/New"), !k.refused);
                if (k.refused) {
                    refusedSaying(QFileInfo(file).absolutePath() + "/New");
                    EXPECT_FALSE(platform::RemoveFile(file));
                    refusedSaying(file);
                }
                platform::RemoveLeftoverTemporaries(file);
                platform::RemoveLeftoverTemporariesIn(QFileInfo(file).absolutePath());
                if (!k.refused) { // where the user's link leads, which stays
                    const QString folder = QFileInfo(file).absolutePath();
                    EXPECT_EQ(ReadBytes(file + ".damaged"), "Caption:05/03=Entered\r\n");
                    EXPECT_TRUE(QFileInfo(folder + "/New").isDir());
                    EXPECT_EQ(Entries(folder).filter("almanorvique-save"), QStringList());
                    EXPECT_TRUE(QFileInfo(level).isSymLink());
                    EXPECT_TRUE(platform::RemoveFile(file + ".damaged"));
                    EXPECT_FALSE(QFileInfo::exists(file + ".damaged"));
                }
                {
                    const platform::FolderWriteLock lock(file);
                    EXPECT_EQ(FolderFreeToLock(QFileInfo(file).absolutePath()), k.refused);
                    EXPECT_EQ(lock.Failure().isEmpty(), !k.refused) << lock.Failure().toStdString();
                }
            }
            if (k.refused) {
                EXPECT_EQ(Contents(there), before);
            }
            QFile::remove(level);
            QDir(level).removeRecursively();
            ASSERT_TRUE(QDir().rename(level + ".moved", level));
        }
    }
    // Put back, the user's folder takes the writes again.
    EXPECT_TRUE(platform::WriteFileWhole(User("United Kingdom/2026"), "Caption:05/03=Entered\r\n"));
    EXPECT_TRUE(platform::MakeFolder(User("United Kingdom/New")));
}

// Swapped while a write is under way: the new file goes into the folder that was found,
// never into what took its place, and nothing is left behind.
TEST_F(UserFolderWrite, AFolderSwappedDuringAWriteDoesNotRedirectIt)
{
    const QString elsewhere = Path("elsewhere");
    LayOut(elsewhere);
    const QMap<QString, QByteArray> before = Contents(elsewhere);
    bool planted = false;
    const bool written = platform::WriteFileWhole(User("United Kingdom/2026"), [&](const platform::ByteSink& sink) {
        planted = QDir().rename(User(), User() + ".moved") && QFile::link(elsewhere, User()) && GiveAway(User());
        return sink("Caption:05/03=Entered\r\n");
    });
    if (!planted)
        GTEST_SKIP() << "this account cannot give a link to another";
    EXPECT_TRUE(written) << platform::LastWriteFailure().toStdString();
    EXPECT_EQ(ReadBytes(User() + ".moved/United Kingdom/2026"), "Caption:05/03=Entered\r\n");
    EXPECT_EQ(Contents(elsewhere), before);
    EXPECT_EQ(Entries(User() + ".moved/United Kingdom"), QStringList({"2026"}));
}

// An installed program's own folder is never written into, whoever runs it: a write, a
// folder made, a file kept aside or removed there fails with the reason, and the files stay;
// the user's data folder elsewhere is written as ever.
TEST_F(UserFolderWrite, NothingIsWrittenIntoAFolderKeptUnwritten)
{
    const QString program = Path("installed");
    WriteBytes(program + "/Styles/Parchment.ini", "Clock Colour=Red\r\n");
    platform::KeepFolderUnwritten(program, "kept");
    const struct {
        const char* what;
        std::function<bool()> run;
    } tries[] = {
        {"a style saved over", [&] { return platform::WriteFileWhole(program + "/Styles/Parchment.ini", "x"); }},
        {"a new style", [&] { return platform::WriteFileWhole(program + "/Styles/Mine.ini", "x"); }},
        {"a file at the top", [&] { return platform::WriteFileWhole(program + "/Almanorvique.ini", "x"); }},
        {"a folder made", [&] { return platform::MakeFolder(program + "/Images"); }},
        {"a file removed", [&] { return platform::RemoveFile(program + "/Styles/Parchment.ini"); }},
        {"a file kept aside", [&] { return !platform::KeepFileAside(program + "/Styles/Parchment.ini").isEmpty(); }},
    };
    for (const auto& t : tries) {
        SCOPED_TRACE(t.what);
        EXPECT_FALSE(t.run());
        EXPECT_TRUE(platform::LastWriteFailure().endsWith(": kept")) << platform::LastWriteFailure().toStdString();
    }
    QStringList left;
    for (QDirIterator it(program, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();)
        left << it.next();
    EXPECT_EQ(left, QStringList({program + "/Styles", program + "/Styles/Parchment.ini"}));
    EXPECT_EQ(ReadBytes(program + "/Styles/Parchment.ini"), "Clock Colour=Red\r\n");
    EXPECT_TRUE(platform::WriteFileWhole(User("PersonalDates"), "Caption:02/01=Mine\r\n"));
    EXPECT_TRUE(platform::WriteFileWhole(Path("elsewhere.ini"), "x"));
    platform::KeepFolderUnwritten(QString(), QString());
    EXPECT_TRUE(platform::WriteFileWhole(program + "/Styles/Mine.ini", "x"));
}
