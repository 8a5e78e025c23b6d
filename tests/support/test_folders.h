#pragma once
// A program folder and a registry of the test's own in a temporary folder, with the
// shared path values reset; the clock, message boxes and timers are scripted.
#include "core/settings_store.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

class ProgramFolderTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString ProgramFolder() const { return dir_.path() + "/program"; }
    QString Path(const QString& relative) const { return ProgramFolder() + "/" + relative; }
    // Copies the shipped data folders of the build into the test's program folder.
    void CopyShippedData(const QStringList& folders = {"ini", "Dates"});

    QTemporaryDir dir_;
};

// A program folder with the shipped settings templates and the data folders set up, and
// English month and day names: the calendar window's tests start here.
class CalendarFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Writes a file byte for byte (tests give CR LF themselves).
void WriteBytes(const QString& path, const QByteArray& bytes);
QByteArray ReadBytes(const QString& path);
// Sets the file's modification time that many seconds from now.
void SetFileAge(const QString& path, qint64 secondsFromNow);
// Gives path (a link itself, not what it names) to the account nobody, as another account's
// file; false where this account may not give files away (not root).
bool GiveAway(const QString& path);
// Makes programFolder an installed one, as the install does: its note names the launchers
// "almanorvique" and "almanorvique-central" in the folder "bin" beside it, which are made.
void MarkInstalled(const QString& programFolder);
// Builds a table from "Section:Key=Value" lines.
mduLib::PropertyTable TableOf(const QStringList& lines);
// The names of the folder's year date files and of the run's year tables that name no year
// from 1 to 9999.
QStringList YearsOutsideTheCalendar(const QString& folder);

// Something a user can put where a reader looks for its file, that no reader takes: made at
// a path by make (for a reader of that bound), refused with a reason that holds why.
struct NotAReadableFile {
    const char* what;
    void (*make)(const QString& path, qint64 bound);
    const char* why;
};
// A named pipe, a link to /dev/zero (to a device node like it of the test's own where the
// account may make one), a folder, and a file one byte over the bound (sparse: it takes no
// room on the disk).
const std::vector<NotAReadableFile>& NotReadableFiles();
// What no text reader takes: NotReadableFiles at the text bound, and text holding a NUL (the
// given text, a NUL after its first line's value).
struct NoTextFile {
    std::string what;
    std::function<void(const QString& path)> make;
    const char* why;
};
std::vector<NoTextFile> NoTextFiles(const QByteArray& text);
// What lies at path, to tell whether anything changed it: a link or not, its kind, its
// size, and a small file's bytes.
QStringList WhatLiesAt(const QString& path);

} // namespace testsupport
