// The one way to open a file for reading: only a regular file, never waiting, never more
// than its bound, and a reason for the user whenever it refuses.
#include "support/test_folders.h"
#include "system/file_read.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::FileForReading;
using platform::ReadFileWhole;

namespace {
constexpr qint64 kBounds[] = {platform::kTextFileBound, platform::kPictureFileBound, platform::kStoreFileBound};
} // namespace

// What lies where a file is looked for and is no file to read is refused before a byte of it
// is read, at once, with what it is.
TEST(FileRead, WhatIsNoFileOrTooLargeIsRefusedWithItsReason)
{
    for (const qint64 bound : kBounds)
        for (const auto& c : testsupport::NotReadableFiles()) {
            SCOPED_TRACE(std::string(c.what) + " at a bound of " + std::to_string(bound));
            QTemporaryDir dir;
            const QString path = dir.filePath("x.ini");
            c.make(path, bound);
            const FileForReading file(path, bound);
            EXPECT_FALSE(file.IsOpen());
            EXPECT_TRUE(file.Problem().contains(c.why)) << file.Problem().toStdString();
            QString why;
            EXPECT_FALSE(ReadFileWhole(path, bound, &why));
            EXPECT_EQ(why, file.Problem());
        }
    EXPECT_EQ(platform::TooLargeProblem(platform::kTextFileBound), "it is too large to read (more than 1 MB)");
}

TEST(FileRead, AFileUpToItsBoundIsReadExactly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f");
    testsupport::WriteBytes(path, QByteArray("a\0b\r\n", 5));
    const auto bytes = ReadFileWhole(path, 5);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, QByteArray("a\0b\r\n", 5));
    EXPECT_EQ(bytes->capacity(), 5); // nothing to spare in what a picture keeps
    EXPECT_FALSE(ReadFileWhole(path, 4));
    // An empty file is a file.
    testsupport::WriteBytes(path, "");
    QString why = "left over";
    EXPECT_EQ(ReadFileWhole(path, 5, &why), QByteArray());
    EXPECT_EQ(why, "");
    // Through a link to it too.
    testsupport::WriteBytes(path, "abc");
    ASSERT_TRUE(QFile::link(path, dir.filePath("link")));
    EXPECT_EQ(ReadFileWhole(dir.filePath("link"), 5), QByteArray("abc"));
}

// A file whose size the system does not tell is read to its end, and only up to the bound.
TEST(FileRead, AFileOfUnknownSizeIsReadToItsEndWithinTheBound)
{
    const auto status = ReadFileWhole("/proc/self/status", platform::kTextFileBound);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->startsWith("Name:")) << status->left(40).constData();
    QString why;
    EXPECT_FALSE(ReadFileWhole("/proc/self/status", 16, &why));
    EXPECT_EQ(why, platform::TooLargeProblem(16));
    FileForReading file("/proc/self/status", platform::kTextFileBound);
    char first[5] = {};
    ASSERT_EQ(file.Read(first, 5), 5);
    ASSERT_TRUE(file.Rewind());
    char again[5] = {};
    ASSERT_EQ(file.Read(again, 5), 5);
    EXPECT_EQ(QByteArray(again, 5), QByteArray(first, 5));
}

TEST(FileRead, NothingThereCannotBeFound)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath("nowhere"), dir.filePath("dangling")));
    for (const QString& path :
         {QString(), dir.filePath("nothing"), dir.filePath("dangling"), dir.filePath("nothing/below")}) {
        const FileForReading file(path, 10);
        EXPECT_FALSE(file.IsOpen()) << path.toStdString();
        EXPECT_EQ(file.Problem(), "it cannot be found") << path.toStdString();
    }
}
