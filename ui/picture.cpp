#include "picture.h"

#include "system/file_read.h"
#include "system/picture_handles.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>
#include <QtMath>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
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

// What the pictures of files keep of their bytes between them.
qint64 keptBytes = 0;

// A picture file read by the bounded reader as the image reader asks for it, so that a
// picture that keeps no bytes is decoded from its file with no copy of the file in memory.
class FileDevice : public QIODevice {
public:
    explicit FileDevice(FileForReading& file) : file_(file) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return file_.Size(); }
    bool seek(qint64 position) override { return QIODevice::seek(position) && file_.Seek(position); }

protected:
    qint64 readData(char* data, qint64 room) override { return file_.Read(data, room); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    FileForReading& file_;
};

// The format the smooth scaling works in for a picture decoded in that format.
QImage::Format ScalingFormat(QImage::Format decoded, bool alpha)
{
    switch (decoded) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        return decoded;
    case QImage::Format_RGBA64:
    case QImage::Format_Grayscale16:
        return QImage::Format_RGBA64_Premultiplied;
    default:
        return alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    }
}

int BytesPerPixel(QImage::Format format) { return (QImage::toPixelFormat(format).bitsPerPixel() + 7) / 8; }

// Why a picture of that size is not decoded: its decoded pixels would pass the reader's
// limit, counted as they are while it is turned into the format it is scaled in (a
// picture of fewer bytes a pixel is turned into a copy, one of as many in its own memory).
// Empty when they would not.
QString TooLarge(QSize size, QImage::Format decoded = QImage::Format_Invalid)
{
    int bytesPerPixel = 4;
    if (decoded != QImage::Format_Invalid) {
        const QPixelFormat pixel = QImage::toPixelFormat(decoded);
        const int scaled = BytesPerPixel(ScalingFormat(decoded, pixel.alphaUsage() == QPixelFormat::UsesAlpha));
        bytesPerPixel = BytesPerPixel(decoded) == scaled ? scaled : BytesPerPixel(decoded) + scaled;
    }
    const qint64 bytes = qint64(size.width()) * size.height() * bytesPerPixel;
    const int limitMB = QImageReader::allocationLimit();
    if (size.isValid() && limitMB > 0 && bytes > qint64(limitMB) * 1024 * 1024)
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
// reader takes bytes that start so. The source is where the picture starts.
void ReadJpegAsJpeg(QImageReader& reader, QIODevice& source)
{
    if (!source.isOpen() && !source.open(QIODevice::ReadOnly))
        return;
    const qint64 at = source.pos();
    const QByteArray head = source.read(3);
    source.seek(at);
    if (head == QByteArray("\xFF\xD8\xFF", 3)) {
        reader.setFormat("jpeg");
        reader.setAutoDetectImageFormat(false);
    }
}

// The part (in its pixels) of the picture at that size, scaled smoothly from img, the
// whole picture at any size; only that part is made at that size.
QImage ScaledPart(QImage img, QSize pixels, const QRect& part)
{
    if (img.isNull() || pixels.isEmpty() || part.isEmpty())
        return {};
    if (img.size() == pixels)
        return part.size() == pixels ? img : img.copy(part);
    // Turned first, in its own memory where the format allows: the scaling would turn a
    // second whole copy.
    img.convertTo(ScalingFormat(img.format(), img.hasAlphaChannel()));
    if (part.size() == pixels)
        return img.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The piece of the picture under the part, a pixel wider on each side for the scaling's
    // edges, is scaled where it lies: a copy of it would stand beside the whole picture.
    const double sx = double(img.width()) / pixels.width(), sy = double(img.height()) / pixels.height();
    const int x0 = std::max(0, int(std::floor(part.left() * sx)) - 1);
    const int y0 = std::max(0, int(std::floor(part.top() * sy)) - 1);
    const int x1 = std::min(img.width(), int(std::ceil((part.left() + part.width()) * sx)) + 1);
    const int y1 = std::min(img.height(), int(std::ceil((part.top() + part.height()) * sy)) + 1);
    const QImage piece(img.constBits() + qsizetype(y0) * img.bytesPerLine() + qsizetype(x0) * (img.depth() / 8),
                       x1 - x0, y1 - y0, img.bytesPerLine(), img.format());
    const QSize scaled(int(std::ceil((x1 - x0) / sx)), int(std::ceil((y1 - y0) / sy)));
    return piece.scaled(scaled, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .copy(part.translated(-qRound(x0 / sx), -qRound(y0 / sy)));
}

// The part of the picture at that size decoded for it. A JPEG decodes at the least of its decoder's own reductions (an
// eighth, a quarter, a half) that still covers the size, which is cheaper than any other scale of the decoder, and is
// scaled smoothly the rest of the way, as every other format is from its whole picture.
// Nothing is decoded that would pass the reader's limit once turned for the scaling.
QImage DecodeAt(QIODevice& source, QSize pixels, const QRect& part)
{
    if (pixels.isEmpty() || part.isEmpty())
        return {};
    QImageReader reader(&source);
    ReadJpegAsJpeg(reader, source);
    reader.setAutoTransform(true);
    QSize decoded = reader.size();
    if (reader.format() == "jpeg" && decoded.isValid()) {
        // A turned picture is stored the other way round.
        const QSize need =
            reader.transformation() & QImageIOHandler::TransformationRotate90 ? pixels.transposed() : pixels;
        for (const int reduction : {8, 4, 2}) {
            const QSize reduced((decoded.width() + reduction - 1) / reduction,
                                (decoded.height() + reduction - 1) / reduction);
            if (reduced.width() >= need.width() && reduced.height() >= need.height()) {
                reader.setScaledSize(reduced);
                decoded = reduced;
                break;
            }
        }
    }
    if (!TooLarge(decoded, reader.imageFormat()).isEmpty())
        return {};
    QImage img = ScaledPart(reader.read(), pixels, part);
#ifdef __GLIBC__
    // The decoder's working copy, larger than what is kept, goes back to the system now;
    // the allocator would keep it, and a calendar shows its pictures for hours.
    malloc_trim(0);
#endif
    return img;
}

} // namespace

struct Picture::Data {
    // A picture from a file decodes each size it is drawn at from the file's bytes, kept
    // while the budget holds them, else from the file read again: a copy at one size would
    // blur every other size. Once the file changed or went, it scales what it has.
    QString key;  // in the shared table; empty for a picture made from an image
    QString path; // the file's, and the state it was read in
    FileStamp stamp;
    QByteArray bytes; // the file's while the budget holds them
    QImage image;     // a picture made from an image
    QSize size;
    mutable QImage shown; // at the size it was drawn at last
    quint32 handle = 0;
    ~Data();

    // The part of the picture at that size decoded for it; std::nullopt when it keeps no
    // bytes and its file is no longer as it was.
    std::optional<QImage> Decode(QSize pixels, const QRect& part) const;
    // That part of what it has, scaled to that size: of the copy it drew last.
    QImage WhatItHas(QSize pixels, const QRect& part) const
    {
        QImage img = ScaledPart(shown, pixels, part);
        img.setDevicePixelRatio(1.0);
        return img;
    }
    // The part at that size that is the whole picture.
    static QRect All(QSize pixels) { return {QPoint(0, 0), pixels}; }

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
    keptBytes -= bytes.size();
    if (key.isEmpty())
        return;
    auto& table = Data::Loaded();
    const auto it = table.find(key);
    if (it != table.end() && it->second.expired())
        table.erase(it);
}

std::optional<QImage> Picture::Data::Decode(QSize pixels, const QRect& part) const
{
    if (!bytes.isEmpty()) {
        QByteArray copy = bytes; // shares the data
        QBuffer buffer(&copy);
        return DecodeAt(buffer, pixels, part);
    }
    if (StampOf(QFileInfo(path)) != stamp)
        return std::nullopt;
    FileForReading file(path, kPictureFileBound);
    if (!file.IsOpen())
        return std::nullopt;
    FileDevice device(file);
    QImage img = DecodeAt(device, pixels, part);
    // Changed while it was read: what came may be part of another picture.
    if (StampOf(QFileInfo(path)) != stamp)
        return std::nullopt;
    return img;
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
    FileForReading file(path, kPictureFileBound);
    if (!file.IsOpen())
        return fail(file.Problem());
    if (file.Size() == 0)
        return fail(QStringLiteral("the file is empty"));
    // Read into memory only when the budget may hold it; else tried from the file.
    QByteArray bytes;
    if (keptBytes + file.Size() <= kPictureBytesBudget) {
        std::optional<QByteArray> all = file.ReadAll();
        if (!all)
            return fail(file.Problem());
        bytes = std::move(*all);
    }
    QBuffer buffer(&bytes);
    FileDevice device(file);
    QIODevice& source = bytes.isEmpty() ? static_cast<QIODevice&>(device) : buffer;
    QImageReader reader(&source);
    ReadJpegAsJpeg(reader, source);
    QSize size = reader.size();
    const bool readable = reader.canRead();
    const bool jpeg = reader.format() == "jpeg";
    const QImage::Format stored = reader.imageFormat();
    const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
    if (!readable || !size.isValid()) {
        source.seek(0);
        if (const QString tooLarge = TooLarge(BmpHeaderSize(source.peek(26))); !tooLarge.isEmpty())
            return fail(tooLarge);
        // No size in the header: decoded now to know whether it is a picture at all, and
        // its size.
        QImageReader whole(&source);
        whole.setAutoTransform(true);
        size = whole.read().size();
        if (size.isEmpty())
            return fail(QStringLiteral("it is not a picture in a format that can be read"));
    } else {
        // Decoded once now, so that a picture that cannot be shown is known before anything
        // records it: small where the format decodes at a size, else whole, and dropped.
        if (const QString tooLarge = jpeg ? QString() : TooLarge(size, stored); !tooLarge.isEmpty())
            return fail(tooLarge);
        source.seek(0);
        QImageReader trial(&source);
        ReadJpegAsJpeg(trial, source);
        if (jpeg)
            trial.setScaledSize(size.scaled(64, 64, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
        if (trial.read().isNull())
            return fail(DecodeFailure(size, trial));
        if (turned)
            size.transpose();
    }
    Picture p;
    p.d_ = std::make_shared<Data>();
    p.d_->path = path;
    p.d_->stamp = stamp;
    // A file that grew while it was read may have passed the budget after all.
    if (keptBytes + bytes.size() <= kPictureBytesBudget) {
        p.d_->bytes = std::move(bytes);
        keptBytes += p.d_->bytes.size();
    }
    p.d_->size = size;
    p.d_->handle = pictures::Register(size);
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

qint64 Picture::KeptBytes() { return keptBytes; }

QImage Picture::PartAt(QSize pixels, const QRect& part, qreal pixelRatio) const
{
    if (!d_ || part.isEmpty())
        return {};
    QImage img;
    if (!d_->image.isNull()) {
        img = ScaledPart(d_->image, pixels, part);
    } else {
        // The whole copy drawn last stays with the controls that still draw it, not here: with
        // the file's bytes at hand nothing scales from it. Let go before the decode.
        if (!d_->bytes.isEmpty())
            d_->shown = QImage();
        std::optional<QImage> decoded = d_->Decode(pixels, part);
        img = decoded ? *decoded : d_->WhatItHas(pixels, part);
    }
    img.setDevicePixelRatio(pixelRatio);
    return img;
}

QImage Picture::Whole() const
{
    if (!d_)
        return {};
    if (!d_->image.isNull())
        return d_->image;
    if (d_->shown.size() == d_->size && d_->shown.devicePixelRatio() == 1.0)
        return d_->shown;
    std::optional<QImage> whole = d_->Decode(d_->size, Data::All(d_->size));
    return whole ? *whole : d_->WhatItHas(d_->size, Data::All(d_->size));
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
    if (d_->image.isNull()) {
        std::optional<QImage> decoded = d_->Decode(pixels, Data::All(pixels));
        if (!decoded) {
            // The copy it has stays the one to scale from: a scaled one would lose more.
            QImage img = d_->WhatItHas(pixels, Data::All(pixels));
            img.setDevicePixelRatio(pixelRatio);
            return img;
        }
        if (!decoded->isNull()) {
            // Set before it is shared: setting it on a shared image would copy the pixels.
            decoded->setDevicePixelRatio(pixelRatio);
            d_->shown = *decoded;
        }
        return *decoded;
    }
    QImage img = d_->image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!img.isNull()) {
        img.setDevicePixelRatio(pixelRatio);
        d_->shown = img;
    }
    return img;
}

} // namespace platform
