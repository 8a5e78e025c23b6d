#pragma once
// The one way the programs open a file to read it. A user can give or plant any name, so a
// file is opened without waiting (a named pipe would hold the program for good), taken only
// when it is a regular file (links followed: a link to a device is a device), and read only
// up to a bound of its kind that no real file reaches, so that no file can take the
// program's memory. Each refusal comes with its reason, phrased for the user.
#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

namespace platform {

// Settings, style and date files, templates and the list of opened windows: a year file
// with a note of a thousand characters on every day is under 400 kB. No more, since the
// frame holds seventeen such tables at once, each taking about twice its file.
inline constexpr qint64 kTextFileBound = qint64(1) << 20;
// Pictures: more than a camera's photograph or a BMP of a 4K screen takes.
inline constexpr qint64 kPictureFileBound = qint64(64) << 20;
// The registry store, which holds a few short values.
inline constexpr qint64 kStoreFileBound = qint64(1) << 20;

// What lies there instead of a file (a stat's mode), as a phrase for the user: "it is a
// named pipe, not a file"; "" for a regular file.
QString NotAFile(mode_t mode);
// A bound as the messages say it: "1 MB".
QString BoundText(qint64 bound);
// The reason a file over the bound is refused: "it is too large to read (more than 1 MB)".
QString TooLargeProblem(qint64 bound);

class FileForReading {
public:
    // Opens path to read at most bound bytes; Problem() says why it did not.
    FileForReading(const QString& path, qint64 bound);
    ~FileForReading();
    FileForReading(const FileForReading&) = delete;
    FileForReading& operator=(const FileForReading&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    // Why the file cannot be read, as a phrase for the user ("it is a folder, not a file");
    // "" while it can.
    const QString& Problem() const { return problem_; }
    // The size the file had when it was opened.
    qint64 Size() const { return size_; }
    // Reads up to room bytes: how many, 0 at the end; -1 (Problem() says why) on an error,
    // or once the file has grown past its bound.
    qint64 Read(char* data, qint64 room);
    // The rest of the file, from where the next read starts; std::nullopt (Problem() says
    // why) when it cannot be read.
    std::optional<QByteArray> ReadAll();
    // Back to the start; false (Problem() says why) when the file cannot go back.
    bool Rewind() { return Seek(0); }
    // To that byte of the file, for a reader that goes back and forth in it (a picture's
    // decoder); false (Problem() says why) when the file cannot go there.
    bool Seek(qint64 position);

private:
    int fd_ = -1;
    qint64 bound_;
    qint64 size_ = 0;
    qint64 position_ = 0; // where the next read starts
    QString problem_;
};

// The file's bytes, exactly as many as it holds; std::nullopt when it cannot be read, with
// the reason in problem (when given).
std::optional<QByteArray> ReadFileWhole(const QString& path, qint64 bound, QString* problem = nullptr);

} // namespace platform
