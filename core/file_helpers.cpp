/*
 * Wraps Qt file queries and the platform's read and write calls into folder creation, existence
 * tests, copying, deletion and file-date lookups. Failures a caller must act on throw FileError
 * with the platform's last write failure text, while queries answer false, an empty string or
 * std::nullopt instead. FileExists is the shared test that copying and GetFileDate rely on, and it
 * treats a wildcard path as any matching file in that folder.
 */
#include "file_helpers.h"

#include "app_identity.h"
#include "conversions.h"
#include "system/file_read.h"
#include "system/whole_file_write.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace mduLib {
namespace {
QString WithoutTrailingSlash(QString p)
{
    // Drops every trailing slash but keeps a lone "/", so "a/b//" becomes "a/b" and the root is
    // not emptied.
    while (p.size() > 1 && p.endsWith(u'/'))
        p.chop(1);
    return p;
}

bool HasWildcards(const QString& p) { return p.contains(u'*') || p.contains(u'?'); }
} // namespace

void MakeFolderIfMissing(const QString& path)
{
    const QString p = WithoutTrailingSlash(path);
    if (p.isEmpty())
        throw FileError(QStringLiteral("Path not found"));
    if (!platform::MakeFolder(p))
        throw FileError(QStringLiteral("Path not found: ") + platform::LastWriteFailure());
}

bool FileExists(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (HasWildcards(path)) {
        const QFileInfo fi(path);
        const QDir dir = fi.dir();
        return !dir.entryList({fi.fileName()}, QDir::Files | QDir::NoDotAndDotDot).isEmpty();
    }
    const QFileInfo fi(path);
    // A folder or a hidden file counts as absent here.
    return fi.isFile() && !fi.isHidden();
}

bool IsMissingOrEmpty(const QString& path)
{
    // What is there but is no file (a folder, a pipe, a device) is not made again over.
    const QFileInfo fi(path);
    return !fi.exists() || (fi.isFile() && fi.size() == 0);
}

bool IsPathPresent(QString& path)
{
    path = conv::Trim(path);
    return FileExists(path);
}

bool CopyFileFso(const QString& source, const QString& target, bool overwrite, qint64 bound)
{
    // The source is not read in this case, so a missing source goes unnoticed.
    if (FileExists(target) && !overwrite)
        return false;
    // Never a pipe or a device, nor more than the copy's readers take.
    QString why;
    // The whole source is read before the target is touched, so a failed read leaves any existing
    // target unchanged.
    const auto bytes = platform::ReadFileWhole(source, bound, &why);
    if (!bytes)
        throw FileError(QStringLiteral("Cannot copy ") + source + QStringLiteral(": ") + why);
    // The time is taken before writing and stamped afterwards; if the target cannot be reopened,
    // the copy still answers true with the write's own time.
    const QDateTime modified = QFileInfo(source).lastModified();
    if (!platform::WriteFileWhole(target, *bytes))
        throw FileError(QStringLiteral("Cannot write ") +
                        (platform::LastWriteFailure().isEmpty() ? target : platform::LastWriteFailure()));
    QFile done(target);
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(modified, QFileDevice::FileModificationTime);
    return true;
}

bool DeleteFileFso(const QString& path) { return platform::RemoveFile(path); }

QString GetFileDate(const QString& path, int kind)
{
    // Any kind other than 4 gives an empty string, even for an existing file.
    if (!FileExists(path) || kind != 4)
        return {};
    return QLocale().toString(QFileInfo(path).lastModified(), QLocale::ShortFormat);
}

std::optional<qint64> FileTimeSeconds(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isFile())
        return std::nullopt;
    // Milliseconds are dropped, so files modified at 10.2 s and 10.9 s count as equal and neither
    // is newer.
    return fi.lastModified().toSecsSinceEpoch();
}

bool IsFileNewer(const QString& candidate, const QString& reference)
{
    const auto a = FileTimeSeconds(candidate);
    const auto b = FileTimeSeconds(reference);
    return a && b && *a > *b;
}

// The comparison is exact, so "/S" or "/s" followed by more text does not count.
bool IsScreenSaverRun() { return appinfo::CommandLine() == QLatin1String("/s"); }

} // namespace mduLib
