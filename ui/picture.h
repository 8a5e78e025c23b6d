#pragma once
// A picture loaded from a file or made from an image. Controls that load the same file
// (unchanged on disk) share one picture. A file's picture is tried once when loaded (small
// where the format decodes at a size) and keeps the file's bytes while the budget below
// holds them; it is decoded straight at the size it is drawn at, and keeps only that copy.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QtGlobal>
#include <memory>

namespace platform {

// What the pictures of files keep of their files' bytes between them: every shipped
// picture and a few photographs. A picture whose bytes would pass it keeps none and is
// decoded from its file again for each size it is drawn at, so that however many large
// files the windows name, their pictures take no more than the copies they draw.
inline constexpr qint64 kPictureBytesBudget = qint64(16) << 20;

// A loaded picture, known elsewhere by its handle (0 when empty).
class Picture {
public:
    Picture() = default;
    // Empty, holding nothing, when the file is no picture or does not decode (it is tried
    // once here); whyNot then says why.
    static Picture FromFile(const QString& path, QString* whyNot = nullptr);
    static Picture FromImage(const QImage& image);
    bool IsEmpty() const { return !d_; }
    quint32 Handle() const;
    QSize SizePixels() const;
    // In full, to be drawn at its own size: as ScaledTo(SizePixels()).
    QImage Image() const;
    // In full for a single use (drawing it once somewhere): no decoded copy is kept.
    QImage Whole() const;
    // The picture at that size in pixels, decoded or scaled for it, for a screen of that
    // pixel ratio; the latest is kept, so that controls showing the picture at one size
    // share it.
    QImage ScaledTo(QSize pixels, qreal pixelRatio = 1.0) const;
    // Only that part (in its pixels) of the picture at that size, decoded for it without the
    // rest; nothing of it is kept.
    QImage PartAt(QSize pixels, const QRect& part, qreal pixelRatio = 1.0) const;
    // Whether two pictures are one (as two controls that loaded one file).
    bool SameAs(const Picture& other) const { return d_ == other.d_; }
    // The bytes of their files that all pictures keep now.
    static qint64 KeptBytes();

private:
    struct Data;
    std::shared_ptr<Data> d_;
};

} // namespace platform
