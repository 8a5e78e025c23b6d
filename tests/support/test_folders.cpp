/*
 * Gives each fixture a temporary program folder and registry store, and gives tests helpers to
 * write, read, age and inspect files. It also builds the sets of paths that no reader should take:
 * pipes, devices, folders, oversized files and text holding a NUL. NoTextFiles builds on
 * NotReadableFiles, and TableOf turns "Section:Key=Value" lines into property tables.
 */
#include "test_folders.h"

#include "core/app_identity.h"
#include "core/data_folders.h"
#include "core/year_dates.h"
#include <QLocale>

#include "scratch_program_folder.h"
#include "system/file_read.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace testsupport {

void ProgramFolderTest::SetUp()
{
    // ASSERT_TRUE leaves SetUp at once when the temporary folder could not be made, so no override
    // points at a missing folder.
    ASSERT_TRUE(dir_.isValid());
    UseScratchProgramFolder(dir_.path());
}

void ProgramFolderTest::TearDown() { ReleaseScratchProgramFolder(); }

void CalendarFolderTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // The UK English locale is set first; TearDown sets the C locale back rather than whatever
    // default came before.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    CopyShippedData({"ini"});
    mduAlmanorvqueLib::SetupDataFolders();
}

void CalendarFolderTest::TearDown()
{
    QLocale::setDefault(QLocale::c());
    ProgramFolderTest::TearDown();
}

void ProgramFolderTest::CopyShippedData(const QStringList& folders) { CopyShippedFolders(ProgramFolder(), folders); }

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    // Parent folders are made first, so a path at any depth can be written; Truncate drops any
    // longer old content.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

namespace {
// The device /dev/zero is: a node of the test's own where this account may make one (root),
// so that a write that wrongly goes through a link to it turns no device of the system into
// a file.
QString ZeroDevice()
{
    // Static, so the folder and its node last until the process ends and are made only once for
    // every case.
    static QTemporaryDir folder;
    static const QString device = [] {
        const QString own = folder.filePath("zero");
        // mknod here works only for an account allowed to make device nodes; otherwise the
        // system's /dev/zero itself is linked to.
        return ::mknod(QFile::encodeName(own).constData(), S_IFCHR | 0666, makedev(1, 5)) == 0 ? own
                                                                                               : QString("/dev/zero");
    }();
    return device;
}
} // namespace

const std::vector<NotAReadableFile>& NotReadableFiles()
{
    static const std::vector<NotAReadableFile> cases = {
        {"a named pipe", [](const QString& path, qint64) { ASSERT_EQ(mkfifo(QFile::encodeName(path), 0600), 0); },
         "named pipe"},
        {"a link to /dev/zero", [](const QString& path, qint64) { ASSERT_TRUE(QFile::link(ZeroDevice(), path)); },
         "device"},
        {"a folder", [](const QString& path, qint64) { ASSERT_TRUE(QDir().mkpath(path)); }, "folder"},
        {"a file over the bound",
         [](const QString& path, qint64 bound) {
             QFile f(path);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             // Resizing past the bound makes the file one byte larger than a reader of that bound
             // takes, without writing its bytes.
             ASSERT_TRUE(f.resize(bound + 1));
         },
         "too large to read"},
    };
    return cases;
}

std::vector<NoTextFile> NoTextFiles(const QByteArray& text)
{
    std::vector<NoTextFile> cases;
    for (const auto& c : NotReadableFiles())
        cases.push_back({c.what, [&c](const QString& path) { c.make(path, platform::kTextFileBound); }, c.why});
    const qsizetype end = text.indexOf('\r');
    // The text must hold a CR: the NUL goes just before the first one, e.g. "Key=a\r\nNext=b\r\n"
    // becomes "Key=a\0\r\nNext=b\r\n".
    const QByteArray nul = text.left(end) + '\0' + text.mid(end);
    cases.push_back({"a NUL after a value", [nul](const QString& path) { WriteBytes(path, nul); }, "NUL byte"});
    return cases;
}

QStringList WhatLiesAt(const QString& path)
{
    const QFileInfo fi(path);
    // Fields in order: link, exists, folder, file, size, then the hex bytes only for a file under
    // 100000 bytes, else empty.
    return {QString::number(fi.isSymLink()),
            QString::number(fi.exists()),
            QString::number(fi.isDir()),
            QString::number(fi.isFile()),
            QString::number(fi.size()),
            fi.isFile() && fi.size() < 100000 ? QString::fromLatin1(ReadBytes(path).toHex()) : QString()};
}

bool GiveAway(const QString& path)
{
    const passwd* pw = getpwnam("nobody");
    // getpwnam gives null where there is no such account; lchown changes the link itself, and a
    // group of -1 leaves the group as it is.
    return pw && lchown(QFile::encodeName(path).constData(), pw->pw_uid, static_cast<gid_t>(-1)) == 0;
}

QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    // A file that cannot be opened gives an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void SetFileAge(const QString& path, qint64 secondsFromNow)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << path.toStdString();
    // A negative count sets the time in the past, making the file older.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(secondsFromNow), QFileDevice::FileModificationTime));
}

void MarkInstalled(const QString& programFolder)
{
    WriteBytes(
        programFolder + "/" + appinfo::kInstalledNote,
        "Almanorvique=../bin/almanorvique\nAlmanorvique Central=\nAlmanorviqueCentral=../bin/almanorvique-central\n");
    for (const char* launcher : {"almanorvique", "almanorvique-central"}) {
        const QString path = programFolder + "/../bin/" + launcher;
        WriteBytes(path, "#!/bin/sh\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

mduLib::PropertyTable TableOf(const QStringList& lines)
{
    // The table counts from 1, hence t[i + 1]. "Main:Width=3" gives Section Main, Key Width, Value
    // 3; "Flag" gives Key Flag and an empty Value.
    mduLib::PropertyTable t(static_cast<int>(lines.size()));
    for (int i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        const qsizetype eq = l.indexOf('=');
        QString key = eq < 0 ? l : l.left(eq);
        // The colon is looked for only before the '=', so "K=a:b" keeps the Value "a:b" and no
        // section.
        const qsizetype colon = key.indexOf(':');
        if (colon >= 0) {
            t[i + 1].Section = key.left(colon);
            key = key.mid(colon + 1);
        }
        t[i + 1].Key = key;
        t[i + 1].Value = eq < 0 ? QString() : l.mid(eq + 1);
    }
    return t;
}

QStringList YearsOutsideTheCalendar(const QString& folder)
{
    QStringList outside;
    // Only names made wholly of digits, with an optional leading minus, are checked: "-5" or
    // "10000" can be listed, "2024.txt" never is.
    const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    QStringList names = QDir(folder).entryList(QDir::Files);
    for (const auto& [path, table] : mduAlmanorvqueLib::gRun.YearTables)
        names << QFileInfo(path).fileName();
    for (const QString& name : names)
        if (number.match(name).hasMatch() && !mduAlmanorvqueLib::IsRealYear(name.toDouble()))
            outside << name;
    return outside;
}

} // namespace testsupport
