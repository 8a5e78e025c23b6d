#pragma once
// Whole-file writes that never leave a cut or empty file behind: the bytes go to a
// temporary file next to the target, which replaces the target only when every byte was
// written and flushed. A full disk (or any other write error) is reported by the result
// and leaves the old file as it was.
#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

// False on any failure; the old file (if any) is then untouched. A link is written
// through when this account owns it; a link or a file another account owns, a file made
// read-only, and what is no file (a pipe, a device), are never written (the failure says
// why).
bool WriteFileWhole(const QString& path, const QByteArray& bytes);
// Takes each piece of the file's bytes, in order; false when it could not be written.
using ByteSink = std::function<bool(QByteArrayView)>;
// The same for bytes made piece by piece: produce hands them to the sink and answers false
// when the sink did (or when it has to give up itself); the whole file is never held.
bool WriteFileWhole(const QString& path, const std::function<bool(const ByteSink&)>& produce);

// The folder the run keeps the user's data in. A write, a folder made, a file kept aside or
// removed, or a leftover removed inside it finds its folder level by level from the folder
// above it: no link and no folder another account owns is passed on the way (the user's own
// link is followed to what it names, which must be a folder of the user's own), and the
// folder so found is held while the write uses it. Elsewhere the path is taken as the
// system finds it. With a refusal, nothing is made or written in it at all: each try fails
// with that reason.
void SetUserFolder(const QString& folder, const QString& refusal = {});

// A folder (an installed program's own) in which nothing is made, written or removed, the
// user folder inside it aside: each try fails with reason. An empty folder lifts it.
void KeepFolderUnwritten(const QString& folder, const QString& reason);

// Makes the last level of folder when nothing lies there; true when something does now.
// False, LastWriteFailure saying why, when it could not be made.
bool MakeFolder(const QString& folder);
// The same for every level of folder that is missing.
bool MakeFolders(const QString& folder);

// Removes the file path (a link itself, not what it names), its folder found as a write
// finds it; true when it was removed. False, LastWriteFailure saying why, otherwise.
bool RemoveFile(const QString& path);

// Why the last whole-file write of this thread failed ("" after a success), for the
// user: the file's path and the system's reason.
QString LastWriteFailure();
// Records why a write of path was not done, for LastWriteFailure.
void SetWriteFailure(const QString& path, const QString& reason);

// Renames a file the program cannot use to "<file>.damaged" (then ".damaged2", ...), never
// over an earlier one, so that it is kept whole while a new file takes its place. Only
// what a write of path would replace is renamed (through a link of this account, which
// stays; never another account's file or a read-only one). The new name; "" when the file
// stays where it is, LastWriteFailure saying why.
QString KeepFileAside(const QString& path);

// The name of the temporary file a write of path uses (hidden, marked as ours, with six
// random characters), so that nothing but our own leftovers is ever taken for one.
bool IsTemporaryName(const QString& fileName);

// Removes what an interrupted whole-file write of path left next to it; the file itself
// and the user's own files are not touched.
void RemoveLeftoverTemporaries(const QString& path);
// The same for every file of the folder.
void RemoveLeftoverTemporariesIn(const QString& folder);

// Held while a file is read, changed and written back, so that another copy of the
// program doing the same to a file of that folder waits instead of writing between our
// read and our write. Locks the folder, not the file, which the write replaces.
class FolderWriteLock {
public:
    explicit FolderWriteLock(const QString& filePath);
    ~FolderWriteLock();
    FolderWriteLock(const FolderWriteLock&) = delete;
    FolderWriteLock& operator=(const FolderWriteLock&) = delete;

    // Why the folder a write of the file would use was not found (see SetUserFolder), for
    // the user; "" when it was. No write of the file can work then.
    const QString& Failure() const { return failure_; }

private:
    int fd_ = -1;
    QString failure_;
};

} // namespace platform
