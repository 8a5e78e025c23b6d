#include "file_read.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

QString NotAFile(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("it is a folder, not a file");
    if (S_ISFIFO(mode))
        return QStringLiteral("it is a named pipe, not a file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("it is a device, not a file");
    if (S_ISSOCK(mode))
        return QStringLiteral("it is a socket, not a file");
    return QStringLiteral("it is not a file");
}

namespace {
const QString& CannotBeRead()
{
    static const QString s = QStringLiteral("it cannot be read");
    return s;
}
} // namespace

QString BoundText(qint64 bound)
{
    const QLocale english(QLocale::English);
    return bound % (1 << 20) == 0 ? english.toString(bound >> 20) + QStringLiteral(" MB")
                                  : english.toString(bound) + QStringLiteral(" bytes");
}

QString TooLargeProblem(qint64 bound)
{
    return QStringLiteral("it is too large to read (more than ") + BoundText(bound) + u')';
}

namespace {
// Why the file the status describes is not read; "" when it is.
QString Refusal(const struct stat& st, qint64 bound)
{
    const QString notAFile = NotAFile(st.st_mode);
    if (!notAFile.isEmpty())
        return notAFile;
    return st.st_size > bound ? TooLargeProblem(bound) : QString();
}
} // namespace

FileForReading::FileForReading(const QString& path, qint64 bound) : bound_(bound)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    // Looked at before it is opened: opening a device may do something of its own.
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        const bool missing = path.isEmpty() || errno == ENOENT || errno == ENOTDIR;
        problem_ = missing ? QStringLiteral("it cannot be found") : CannotBeRead();
        return;
    }
    problem_ = Refusal(st, bound_);
    if (!problem_.isEmpty())
        return;
    // Without waiting, in case a pipe took the file's place since it was looked at.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        problem_ = CannotBeRead();
        return;
    }
    problem_ = ::fstat(fd, &st) != 0 ? CannotBeRead() : Refusal(st, bound_);
    if (!problem_.isEmpty()) {
        ::close(fd);
        return;
    }
    fd_ = fd;
    size_ = st.st_size;
}

FileForReading::~FileForReading()
{
    if (fd_ >= 0)
        ::close(fd_);
}

qint64 FileForReading::Read(char* data, qint64 room)
{
    if (fd_ < 0)
        return -1;
    ssize_t n;
    do
        n = ::read(fd_, data, static_cast<size_t>(room));
    while (n < 0 && errno == EINTR);
    if (n < 0) {
        problem_ = CannotBeRead();
        return -1;
    }
    position_ += n;
    // A file that grows while it is read, or one whose size the system does not know.
    if (position_ > bound_) {
        problem_ = TooLargeProblem(bound_);
        return -1;
    }
    return n;
}

bool FileForReading::Seek(qint64 position)
{
    if (fd_ < 0 || position < 0 || ::lseek(fd_, position, SEEK_SET) != position) {
        problem_ = CannotBeRead();
        return false;
    }
    position_ = position;
    return true;
}

std::optional<QByteArray> FileForReading::ReadAll()
{
    if (fd_ < 0)
        return std::nullopt;
    // Exactly the size: room to spare would stay with every caller that keeps the bytes.
    QByteArray bytes(std::max<qint64>(size_ - position_, 0), Qt::Uninitialized);
    qint64 have = 0;
    for (;;) {
        if (have < bytes.size()) {
            const qint64 n = Read(bytes.data() + have, bytes.size() - have);
            if (n < 0)
                return std::nullopt;
            if (n == 0)
                break;
            have += n;
            continue;
        }
        // Whether it ends where its size said; a file that grew goes on in pieces.
        char more[4096];
        const qint64 n = Read(more, sizeof more);
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        bytes.append(more, n);
        have += n;
    }
    bytes.truncate(have);
    return bytes;
}

std::optional<QByteArray> ReadFileWhole(const QString& path, qint64 bound, QString* problem)
{
    FileForReading file(path, bound);
    std::optional<QByteArray> bytes = file.ReadAll();
    if (problem)
        *problem = bytes ? QString() : file.Problem();
    return bytes;
}

} // namespace platform
