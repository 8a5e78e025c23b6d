#include "picture.h"

#include "system/picture_handles.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

namespace {

// What tells one state of a file from another: a rewrite changes the time or the size, a
// file put in its place by a rename changes the status time.
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    bool operator==(const FileStamp&) const = default;
};

FileStamp StampOf(const QFileInfo& info)
{
    return {info.size(), info.lastModified().toMSecsSinceEpoch(), info.metadataChangeTime().toMSecsSinceEpoch()};
}

QString CacheKey(const QFileInfo& info, const FileStamp& s)
{
    const QString canonical = info.canonicalFilePath();
    return (canonical.isEmpty() ? info.absoluteFilePath() : canonical) + QLatin1Char('\n') + QString::number(s.size) +
           QLatin1Char(' ') + QString::number(s.modified) + QLatin1Char(' ') + QString::number(s.changed);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Read to the exact size: readAll would leave room to spare in every picture.
    const qint64 size = file.size();
    QByteArray bytes(size, Qt::Uninitialized);
    if (file.read(bytes.data(), size) != size)
        return {};
    return bytes;
}

// Why a picture of that size is not decoded: its decoded pixels would pass the reader's
// limit. Empty when they would not.
QString TooLarge(QSize size)
{
    const qint64 decoded = qint64(size.width()) * size.height() * 4;
    const int limitMB = QImageReader::allocationLimit();
    if (size.isValid() && limitMB > 0 && decoded > qint64(limitMB) * 1024 * 1024)
        return QStringLiteral("it is %1 x %2 pixels, more than the %3 MB a picture may take once decoded")
            .arg(size.width())
            .arg(size.height())
            .arg(limitMB);
    return {};
}

// Why the reader gave no picture of a header that names its size.
QString DecodeFailure(QSize size, const QImageReader& reader)
{
    const QString tooLarge = TooLarge(size);
    return tooLarge.isEmpty() ? QStringLiteral("its picture data cannot be decoded (%1)").arg(reader.errorString())
                              : tooLarge;
}

// The size a BMP's header names. The reader refuses a header past a bound of its own
// without naming the size, so that the reason would be lost.
QSize BmpHeaderSize(const QByteArray& bytes)
{
    if (bytes.size() < 26 || !bytes.startsWith("BM"))
        return {};
    const char* at = bytes.constData();
    const qint32 header = qFromLittleEndian<qint32>(at + 14);
    if (header == 12) // the oldest header: sides of 16 bits
        return {qFromLittleEndian<quint16>(at + 18), qFromLittleEndian<quint16>(at + 20)};
    const qint32 width = qFromLittleEndian<qint32>(at + 18);
    const qint32 height = qFromLittleEndian<qint32>(at + 22); // below zero: stored top down
    if (header < 40 || width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
        return {};
    return {width, std::abs(height)};
}

// A JPEG goes to the JPEG reader straight away. Left to find it, the reader loads every
// image plugin in turn to ask whether it reads these bytes, and keeps them loaded; no other
// reader takes bytes that start so.
void ReadJpegAsJpeg(QImageReader& reader, const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF")) {
        reader.setFormat("jpeg");
        reader.setAutoDetectImageFormat(false);
    }
}

// The picture decoded for that size. A JPEG decodes at the least of its decoder's own
// reductions (an eighth, a quarter, a half) that still covers the size, which is cheaper
// than any other scale of the decoder, and is scaled smoothly the rest of the way, as
// every other format is from its whole picture.
QImage DecodeAt(const QByteArray& bytes, QSize pixels)
{
    if (bytes.isEmpty() || pixels.isEmpty())
        return {};
    QByteArray copy = bytes; // shares the data
    QBuffer buffer(&copy);
    QImageReader reader(&buffer);
    ReadJpegAsJpeg(reader, bytes);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (reader.format() == "jpeg" && stored.isValid()) {
        // A turned picture is stored the other way round.
        const QSize need =
            reader.transformation() & QImageIOHandler::TransformationRotate90 ? pixels.transposed() : pixels;
        for (const int part : {8, 4, 2}) {
            const QSize reduced((stored.width() + part - 1) / part, (stored.height() + part - 1) / part);
            if (reduced.width() >= need.width() && reduced.height() >= need.height()) {
                reader.setScaledSize(reduced);
                break;
            }
        }
    }
    QImage img = reader.read();
    if (!img.isNull() && img.size() != pixels)
        img = img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
#ifdef __GLIBC__
    // The decoder's working copy, larger than what is kept, goes back to the system now;
    // the allocator would keep it, and a calendar shows its pictures for hours.
    malloc_trim(0);
#endif
    return img;
}

} // namespace

struct Picture::Data {
    // A picture from a file keeps the file's bytes, from which each size it is drawn at is
    // decoded: a copy at one size would blur every other size once the file changed or went.
    QString key;      // in the shared table; empty for a picture made from an image
    QByteArray bytes; // the file's; empty for a picture made from an image
    QImage image;     // a picture made from an image (or from a file whose header names no size)
    QSize size;
    mutable QImage shown; // at the size it was drawn at last
    quint32 handle = 0;
    ~Data();

    // The pictures of files that some control still holds, by file and file state. Never
    // destroyed: pictures held by other statics may go after it.
    static std::unordered_map<QString, std::weak_ptr<Data>>& Loaded()
    {
        static auto* table = new std::unordered_map<QString, std::weak_ptr<Data>>;
        return *table;
    }
};

Picture::Data::~Data()
{
    pictures::Release(handle);
    if (key.isEmpty())
        return;
    auto& table = Data::Loaded();
    const auto it = table.find(key);
    if (it != table.end() && it->second.expired())
        table.erase(it);
}

Picture Picture::FromFile(const QString& path, QString* whyNot)
{
    auto fail = [whyNot](const QString& why) {
        if (whyNot)
            *whyNot = why;
        return Picture();
    };
    const QFileInfo info(path);
    const FileStamp stamp = StampOf(info);
    const QString key = CacheKey(info, stamp);
    auto& table = Data::Loaded();
    if (const auto it = table.find(key); it != table.end()) {
        Picture shared;
        shared.d_ = it->second.lock();
        if (shared.d_)
            return shared;
    }
    QByteArray bytes = ReadAll(path);
    if (bytes.isEmpty())
        return fail(info.exists() && info.size() == 0 ? QStringLiteral("the file is empty")
                                                      : QStringLiteral("the file cannot be read"));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer);
    ReadJpegAsJpeg(reader, bytes);
    QSize size = reader.size();
    Picture p;
    if (!reader.canRead() || !size.isValid()) {
        if (const QString tooLarge = TooLarge(BmpHeaderSize(bytes)); !tooLarge.isEmpty())
            return fail(tooLarge);
        // No size in the header: decode it now to know whether it is a picture at all.
        buffer.seek(0);
        QImageReader whole(&buffer);
        whole.setAutoTransform(true);
        p = FromImage(whole.read());
        if (p.IsEmpty())
            return fail(QStringLiteral("it is not a picture in a format that can be read"));
    } else {
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        // Decoded once now, so that a picture that cannot be shown is known before anything
        // records it: small where the format decodes at a size, else whole, and dropped.
        {
            buffer.seek(0);
            QImageReader trial(&buffer);
            ReadJpegAsJpeg(trial, bytes);
            if (trial.supportsOption(QImageIOHandler::ScaledSize))
                trial.setScaledSize(size.scaled(64, 64, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
            if (trial.read().isNull())
                return fail(DecodeFailure(size, trial));
        }
        if (turned)
            size.transpose();
        p.d_ = std::make_shared<Data>();
        p.d_->bytes = std::move(bytes);
        p.d_->size = size;
        p.d_->handle = pictures::Register(size);
    }
    p.d_->key = key;
    table[key] = p.d_;
    return p;
}

Picture Picture::FromImage(const QImage& image)
{
    if (image.isNull())
        return {};
    Picture p;
    p.d_ = std::make_shared<Data>();
    p.d_->image = image;
    p.d_->size = image.size();
    p.d_->handle = pictures::Register(image.size());
    return p;
}

quint32 Picture::Handle() const { return d_ ? d_->handle : 0; }
QSize Picture::SizePixels() const { return d_ ? d_->size : QSize(); }

QImage Picture::Image() const
{
    if (!d_)
        return {};
    return d_->image.isNull() ? ScaledTo(d_->size) : d_->image;
}

QImage Picture::Whole() const
{
    if (!d_)
        return {};
    if (!d_->image.isNull())
        return d_->image;
    if (d_->shown.size() == d_->size && d_->shown.devicePixelRatio() == 1.0)
        return d_->shown;
    return DecodeAt(d_->bytes, d_->size);
}

QImage Picture::ScaledTo(QSize pixels, qreal pixelRatio) const
{
    if (!d_)
        return {};
    if (d_->shown.size() == pixels && d_->shown.devicePixelRatio() == pixelRatio)
        return d_->shown;
    if (!d_->image.isNull() && pixels == d_->size) {
        QImage whole = d_->image;
        whole.setDevicePixelRatio(pixelRatio); // copies the pixels only for a scaled screen
        return whole;
    }
    QImage img = d_->image.isNull() ? DecodeAt(d_->bytes, pixels)
                                    : d_->image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!img.isNull()) {
        // Set before it is shared: setting it on a shared image would copy the pixels.
        img.setDevicePixelRatio(pixelRatio);
        d_->shown = img;
    }
    return img;
}

} // namespace platform
