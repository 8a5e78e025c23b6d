#include "whole_file_write.h"
#include "file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// A temporary is ".<name>.almanorvique-save-XXXXXX": hidden, so no folder listing or
// menu ever offers one, and marked, so that no file of the user's looks like one.
constexpr char kMarker[] = ".almanorvique-save-";
constexpr int kRandomLength = 6;

thread_local QString lastFailure;

QString ErrorText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

bool Fail(const QString& path, int error)
{
    lastFailure = path + QStringLiteral(": ") + ErrorText(error);
    return false;
}

bool Refuse(const QString& path, const QString& reason)
{
    lastFailure = path + QStringLiteral(": ") + reason;
    return false;
}

QString TemporaryName(const QString& fileName)
{
    static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = u'.' + fileName + QLatin1String(kMarker);
    for (int i = 0; i < kRandomLength; ++i)
        name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars) - 1)]);
    return name;
}

QString& UserFolderPath()
{
    static QString folder;
    return folder;
}

// Why nothing may be made or written in the user folder; empty when it may.
QString& UserFolderRefusal()
{
    static QString refusal;
    return refusal;
}

bool IsInside(const QString& cleanPath, const QString& folder)
{
    return !folder.isEmpty() && (cleanPath == folder || cleanPath.startsWith(folder + u'/'));
}

bool InUserFolder(const QString& cleanPath) { return IsInside(cleanPath, UserFolderPath()); }

// A folder nothing is written into, and why.
struct KeptFolder {
    QString path, reason;
};
KeptFolder& KeptUnwritten()
{
    static KeptFolder kept;
    return kept;
}

// A file descriptor, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// A folder is held by a descriptor that only names it, so that a folder the account may
// enter but not list is held too.
constexpr int kHold = O_PATH | O_CLOEXEC;

// The folder named name in the folder at, held; shown is its path, for the user. What lies
// there must be the account's own: a folder, or a link to a folder of the account's
// (followed as the system follows it, as start-up takes the user folder). The reason when
// not goes to why.
Fd EnterOwnFolder(int at, const QString& name, const QString& shown, QString& why)
{
    Fd fd(::openat(at, QFile::encodeName(name).constData(), kHold | O_NOFOLLOW));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0) {
        why = ErrorText(errno);
        return {};
    }
    if (S_ISLNK(st.st_mode)) {
        if (st.st_uid != ::geteuid()) {
            why = QStringLiteral("the link ") + shown + QStringLiteral(" belongs to another account");
            return {};
        }
        // What the link held says now, not what a link put there since says.
        QByteArray to(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(fd.get(), "", to.data(), static_cast<size_t>(to.size()));
        if (n < 0 || n >= to.size()) {
            why = ErrorText(n < 0 ? errno : ENAMETOOLONG);
            return {};
        }
        to.truncate(n);
        fd = Fd(::openat(at, to.constData(), kHold | O_DIRECTORY));
        if (!fd || ::fstat(fd.get(), &st) != 0) {
            why = ErrorText(errno);
            return {};
        }
    }
    if (!S_ISDIR(st.st_mode)) {
        why = ErrorText(ENOTDIR);
        return {};
    }
    if (st.st_uid != ::geteuid()) {
        why = QStringLiteral("the folder ") + shown + QStringLiteral(" belongs to another account");
        return {};
    }
    return fd;
}

// The folder a write into folder uses, held. Inside the user folder it is found level by
// level from the folder above the user folder (which, like any folder outside, is taken as
// the system finds it), so that a level swapped for another account's link or folder while
// the program runs leads no write elsewhere. The reason when not goes to why.
Fd OpenWriteFolder(const QString& folder, QString& why)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const QString& user = UserFolderPath();
    const bool inUser = InUserFolder(path);
    if (inUser && !UserFolderRefusal().isEmpty()) {
        why = UserFolderRefusal();
        return {};
    }
    if (!inUser && IsInside(path, KeptUnwritten().path)) {
        why = KeptUnwritten().reason;
        return {};
    }
    const QFileInfo userInfo(user);
    Fd fd(::open(QFile::encodeName(inUser ? userInfo.absolutePath() : path).constData(), kHold | O_DIRECTORY));
    if (!fd) {
        why = ErrorText(errno);
        return {};
    }
    if (!inUser)
        return fd;
    QString shown = user;
    fd = EnterOwnFolder(fd.get(), userInfo.fileName(), shown, why);
    for (const QString& name : path.sliced(user.size()).split(u'/', Qt::SkipEmptyParts)) {
        if (!fd)
            break;
        shown += u'/' + name;
        fd = EnterOwnFolder(fd.get(), name, shown, why);
    }
    return fd;
}

// Where a write of path goes: its folder, held, and the name in it, with its path.
struct Target {
    Fd folder;
    QByteArray name;
    QString path;
};

// The file a write of path replaces. A link is written through to the file it names, so
// that the user's own links stay links; a link another account owns is never followed
// (it could lead to any file of the user's), a file another account owns is not replaced,
// and neither is a file its owner made read-only (a rename would replace it all the same)
// nor what is no file.
bool WriteTarget(const QString& path, Target& target)
{
    QString p = QFileInfo(path).absoluteFilePath();
    for (int level = 0; level < 40; ++level) {
        const QFileInfo info(p);
        QString why;
        Fd folder = OpenWriteFolder(info.absolutePath(), why);
        if (!folder)
            return Refuse(path, why);
        const QByteArray name = QFile::encodeName(info.fileName());
        struct stat st {};
        if (::fstatat(folder.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT)
                return Fail(path, errno);
            target = {std::move(folder), name, p}; // a new file
            return true;
        }
        if (st.st_uid != ::geteuid())
            return Refuse(path, !S_ISLNK(st.st_mode) ? QStringLiteral("the file belongs to another account")
                                : level == 0
                                    ? QStringLiteral("the link belongs to another account")
                                    : QStringLiteral("the link ") + p + QStringLiteral(" belongs to another account"));
        if (!S_ISLNK(st.st_mode)) {
            // A pipe or a device (where the user's link to /dev/null leads) would become a file.
            if (const QString notAFile = NotAFile(st.st_mode); !notAFile.isEmpty())
                return Refuse(path, notAFile);
            if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
                return Refuse(path, QStringLiteral("the file is read-only"));
            target = {std::move(folder), name, p};
            return true;
        }
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(folder.get(), name.constData(), link.data(), static_cast<size_t>(link.size()));
        if (n < 0 || n >= link.size())
            return Fail(path, n < 0 ? errno : ENAMETOOLONG);
        link.truncate(n);
        const QString to = QFile::decodeName(link);
        p = QDir::cleanPath(QDir::isAbsolutePath(to) ? to : info.absolutePath() + u'/' + to);
    }
    return Fail(path, ELOOP);
}

// Removes the files of the folder held that isLeftover names.
void RemoveLeftovers(const Fd& folder, const std::function<bool(const QString&)>& isLeftover)
{
    const int listed = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        if (isLeftover(QFile::decodeName(entry->d_name)))
            ::unlinkat(folder.get(), entry->d_name, 0); // a folder stays
    ::closedir(dir);
}

bool WriteAll(int fd, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        done += n;
    }
    return true;
}

} // namespace

void SetUserFolder(const QString& folder, const QString& refusal)
{
    UserFolderPath() = folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath());
    UserFolderRefusal() = folder.isEmpty() ? QString() : refusal;
}

void KeepFolderUnwritten(const QString& folder, const QString& reason)
{
    KeptUnwritten() = {folder.isEmpty() ? QString() : QDir::cleanPath(QDir(folder).absolutePath()), reason};
}

bool MakeFolder(const QString& folder)
{
    lastFailure.clear();
    if (folder.isEmpty())
        return Fail(folder, ENOENT);
    const QFileInfo made(QDir::cleanPath(QDir(folder).absolutePath()));
    if (InUserFolder(made.filePath()) && !UserFolderRefusal().isEmpty())
        return Refuse(folder, UserFolderRefusal());
    QString why;
    const Fd parent = OpenWriteFolder(made.absolutePath(), why);
    if (!parent)
        return Refuse(folder, why);
    const QByteArray name = QFile::encodeName(made.fileName());
    struct stat st {};
    if (::fstatat(parent.get(), name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 ||
        ::mkdirat(parent.get(), name.constData(), 0777) == 0)
        return true;
    return Fail(folder, errno);
}

bool MakeFolders(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const QString parent = QFileInfo(path).absolutePath();
    if (parent != path && !QFileInfo::exists(parent) && !MakeFolders(parent))
        return false;
    return MakeFolder(path);
}

bool RemoveFile(const QString& path)
{
    lastFailure.clear();
    if (path.isEmpty())
        return Fail(path, ENOENT);
    const QFileInfo removed(QDir::cleanPath(QDir(path).absolutePath()));
    QString why;
    const Fd folder = OpenWriteFolder(removed.absolutePath(), why);
    if (!folder)
        return Refuse(path, why);
    return ::unlinkat(folder.get(), QFile::encodeName(removed.fileName()).constData(), 0) == 0 || Fail(path, errno);
}

QString LastWriteFailure() { return lastFailure; }

void SetWriteFailure(const QString& path, const QString& reason) { lastFailure = path + QStringLiteral(": ") + reason; }

bool IsTemporaryName(const QString& fileName)
{
    if (!fileName.startsWith(u'.'))
        return false;
    const qsizetype at = fileName.lastIndexOf(QLatin1String(kMarker));
    return at > 1 && fileName.size() == at + qsizetype(sizeof kMarker - 1) + kRandomLength;
}

bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    return WriteFileWhole(path, [&](const ByteSink& sink) { return sink(bytes); });
}

bool WriteFileWhole(const QString& path, const std::function<bool(const ByteSink&)>& produce)
{
    lastFailure.clear();
    if (path.isEmpty())
        return Fail(path, ENOENT);
    Target target;
    if (!WriteTarget(path, target))
        return false;
    // Made, written and renamed inside the folder held: what its path leads to meanwhile
    // does not matter.
    const int dir = target.folder.get();
    const QString fileName = QFile::decodeName(target.name);
    QByteArray temp;
    int fd = -1;
    for (int attempt = 0; attempt < 20 && fd < 0; ++attempt) {
        temp = QFile::encodeName(TemporaryName(fileName));
        fd = ::openat(dir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return Fail(path, errno);
    }
    if (fd < 0)
        return Fail(path, EEXIST);
    struct stat old {};
    if (::fstatat(dir, target.name.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        ::fchmod(fd, old.st_mode & 07777); // the new file keeps the old one's permissions
    int writeError = 0;
    const bool written = produce([&](QByteArrayView piece) {
        if (WriteAll(fd, piece))
            return true;
        writeError = errno;
        return false;
    });
    if (!written && writeError == 0)
        writeError = EIO; // the producer gave up
    if (!written || ::fsync(fd) != 0) {
        const int error = written ? errno : writeError;
        ::close(fd);
        ::unlinkat(dir, temp.constData(), 0);
        return Fail(path, error);
    }
    if (::close(fd) != 0 || ::renameat(dir, temp.constData(), dir, target.name.constData()) != 0) {
        const int error = errno;
        ::unlinkat(dir, temp.constData(), 0);
        return Fail(path, error);
    }
    return true;
}

QString KeepFileAside(const QString& path)
{
    lastFailure.clear();
    // The file a write would replace: a link of this account's stays, and what it names is
    // kept aside, as a new file is then written through it.
    Target target;
    if (path.isEmpty() || !WriteTarget(path, target)) {
        if (lastFailure.isEmpty())
            Fail(path, ENOENT);
        return {};
    }
    const int dir = target.folder.get();
    struct stat st {};
    if (::fstatat(dir, target.name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        Fail(path, errno);
        return {};
    }
    if (!S_ISREG(st.st_mode)) {
        Refuse(path, QStringLiteral("it is no plain file"));
        return {};
    }
    for (int n = 1; n < 1000; ++n) {
        const QByteArray suffix = ".damaged" + (n > 1 ? QByteArray::number(n) : QByteArray());
        const QByteArray aside = target.name + suffix;
        // Never over a file that is there; where the system cannot say so in the rename, a
        // second name made and the first one removed do the same.
        int moved = ::renameat2(dir, target.name.constData(), dir, aside.constData(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            moved = ::linkat(dir, target.name.constData(), dir, aside.constData(), 0);
            if (moved == 0)
                ::unlinkat(dir, target.name.constData(), 0);
        }
        if (moved == 0)
            return target.path + QFile::decodeName(suffix);
        if (errno != EEXIST) {
            Fail(path, errno);
            return {};
        }
    }
    Fail(path, EEXIST);
    return {};
}

void RemoveLeftoverTemporaries(const QString& path)
{
    if (path.isEmpty())
        return;
    const QFileInfo target(path);
    QString why;
    const Fd folder = OpenWriteFolder(target.absolutePath(), why);
    if (!folder)
        return;
    const QString prefix = u'.' + target.fileName() + QLatin1String(kMarker);
    RemoveLeftovers(folder, [&](const QString& name) {
        return name.startsWith(prefix) && IsTemporaryName(name) && name.size() == prefix.size() + kRandomLength;
    });
}

void RemoveLeftoverTemporariesIn(const QString& folder)
{
    if (folder.isEmpty())
        return;
    QString why;
    if (const Fd held = OpenWriteFolder(folder, why))
        RemoveLeftovers(held, IsTemporaryName);
}

FolderWriteLock::FolderWriteLock(const QString& filePath)
{
    // The folder the write will use, found the same way.
    const Fd folder = OpenWriteFolder(QFileInfo(filePath).absolutePath(), failure_);
    if (!folder)
        return; // the write fails and says so
    fd_ = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {}
}

FolderWriteLock::~FolderWriteLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

} // namespace platform
