// Pictures from files: one decoded copy for all the controls that show one file, a file
// changed on disk read again, and a picture that keeps what it showed when its file
// changes or goes.
#include "support/test_folders.h"
#include "system/file_read.h"
#include "ui/controls.h"
#include "ui/form.h"
#include "ui/picture.h"
#include "ui/picture_box.h"
#include "ui/twips.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

class PictureFiles : public ::testing::Test {
protected:
    QString Write(const QString& name, QColor colour, QSize size = {40, 30}, const char* format = "JPG")
    {
        QImage img(size, QImage::Format_RGB32);
        img.fill(colour);
        const QString path = dir_.path() + "/" + name;
        EXPECT_TRUE(img.save(path, format));
        return path;
    }
    static QColor At(const QImage& img, int x, int y) { return img.pixelColor(x, y); }
    static bool Near(QColor a, QColor b) // JPEG changes a plain colour a little
    {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 &&
               std::abs(a.blue() - b.blue()) < 12;
    }

    // A BMP header (of 40 bytes, or the oldest of 12) naming that size, with a palette and
    // a compressed end of the picture after it.
    QString WriteBmp(const QString& name, int header, qint32 width, qint32 height, quint16 bits, quint32 compression)
    {
        QByteArray bmp(14 + header + 256 * 4 + 2, 0);
        char* at = bmp.data();
        at[0] = 'B';
        at[1] = 'M';
        qToLittleEndian<quint32>(bmp.size(), at + 2);
        qToLittleEndian<quint32>(14 + header + 256 * 4, at + 10);
        qToLittleEndian<quint32>(header, at + 14);
        if (header == 12) {
            qToLittleEndian<quint16>(width, at + 18);
            qToLittleEndian<quint16>(height, at + 20);
            qToLittleEndian<quint16>(1, at + 22);
            qToLittleEndian<quint16>(bits, at + 24);
        } else {
            qToLittleEndian<qint32>(width, at + 18);
            qToLittleEndian<qint32>(height, at + 22);
            qToLittleEndian<quint16>(1, at + 26);
            qToLittleEndian<quint16>(bits, at + 28);
            qToLittleEndian<quint32>(compression, at + 30);
            qToLittleEndian<quint32>(256, at + 46);
        }
        bmp[bmp.size() - 1] = 1; // the run-length code for the end of the picture
        const QString path = dir_.path() + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bmp);
        return path;
    }
    // Fine stripes over a colour ramp: a decode at less than the size drawn blurs them.
    static QImage Detail(QSize size)
    {
        QImage detail(size, QImage::Format_RGB32);
        for (int y = 0; y < detail.height(); ++y)
            for (int x = 0; x < detail.width(); ++x)
                detail.setPixel(x, y,
                                (x / 3 + y / 5) % 2 ? qRgb(x * 255 / size.width(), 40, y * 255 / size.height())
                                                    : qRgb(250, 250, 250));
        return detail;
    }
    static double MeanDifference(const QImage& a, const QImage& b)
    {
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(x.size(), y.size());
        qint64 difference = 0;
        for (int j = 0; j < std::min(x.height(), y.height()); ++j)
            for (int i = 0; i < std::min(x.width(), y.width()); ++i) {
                const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
                difference +=
                    std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return double(difference) / (3.0 * x.width() * x.height());
    }
    static QString TooLarge(const char* size)
    {
        return QString("it is %1 pixels, more than the %2 MB a picture may take once decoded")
            .arg(size)
            .arg(QImageReader::allocationLimit());
    }

    QTemporaryDir dir_;
};

TEST_F(PictureFiles, ControlsThatLoadOneFileShareOneDecodedPicture)
{
    const QString path = Write("Paper.jpg", Qt::red);
    platform::Form form("frmTwo");
    platform::Image first(&form, "imgFirst");
    platform::Image second(&form, "imgSecond");
    first.SetPicture(platform::Picture::FromFile(path));
    // The same file named another way is the same file.
    second.SetPicture(platform::Picture::FromFile(dir_.path() + "/./Paper.jpg"));

    const platform::Picture& a = first.GetPicture();
    const platform::Picture& b = second.GetPicture();
    ASSERT_FALSE(a.IsEmpty());
    EXPECT_TRUE(a.SameAs(b));
    EXPECT_EQ(a.Handle(), b.Handle());
    // Shown at one size, both draw the same pixels from one decoded copy.
    const QImage shownA = a.ScaledTo({20, 15});
    const QImage shownB = b.ScaledTo({20, 15});
    ASSERT_EQ(shownA.size(), QSize(20, 15));
    EXPECT_EQ(shownA.constBits(), shownB.constBits());
    EXPECT_TRUE(Near(At(shownA, 10, 7), Qt::red));
    EXPECT_EQ(a.Image().constBits(), b.Image().constBits());

    // Another file is another picture.
    const platform::Picture other = platform::Picture::FromFile(Write("Linen.jpg", Qt::blue));
    EXPECT_FALSE(other.SameAs(a));
}

TEST_F(PictureFiles, AFileChangedOnDiskIsReadAgainAndTheOldPictureKeepsItsLook)
{
    // Each change a user makes to a picture file: another size, or the same size later.
    struct Case {
        const char* what;
        const char* format;
        QSize newSize;
        qint64 secondsLater;
    };
    const Case cases[] = {
        {"a new size", "JPG", {60, 20}, 0},
        {"as many bytes, written later", "BMP", {40, 30}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = Write(QStringLiteral("Backdrop.") + c.format, Qt::red, {40, 30}, c.format);
        const qint64 bytesBefore = QFileInfo(path).size();
        const platform::Picture before = platform::Picture::FromFile(path);
        ASSERT_EQ(before.SizePixels(), QSize(40, 30));
        ASSERT_TRUE(Near(At(before.ScaledTo({20, 15}), 5, 5), Qt::red));

        Write(QStringLiteral("Backdrop.") + c.format, Qt::blue, c.newSize, c.format);
        if (c.secondsLater) {
            ASSERT_EQ(QFileInfo(path).size(), bytesBefore);
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(
                f.setFileTime(QDateTime::currentDateTime().addSecs(c.secondsLater), QFileDevice::FileModificationTime));
        }
        const platform::Picture after = platform::Picture::FromFile(path);
        ASSERT_FALSE(after.IsEmpty());
        EXPECT_FALSE(after.SameAs(before));
        EXPECT_EQ(after.SizePixels(), c.newSize);
        EXPECT_TRUE(Near(At(after.ScaledTo({30, 10}), 5, 5), Qt::blue));
        EXPECT_TRUE(Near(At(after.Image(), 5, 5), Qt::blue));

        // The picture read before shows what it showed, at any size and in full.
        EXPECT_EQ(before.SizePixels(), QSize(40, 30));
        const QImage resized = before.ScaledTo({10, 8});
        ASSERT_EQ(resized.size(), QSize(10, 8));
        EXPECT_TRUE(Near(At(resized, 5, 4), Qt::red));
        ASSERT_EQ(before.Whole().size(), QSize(40, 30));
        EXPECT_TRUE(Near(At(before.Whole(), 20, 15), Qt::red));
        EXPECT_TRUE(Near(At(before.Image(), 20, 15), Qt::red));
    }
}

TEST_F(PictureFiles, NothingIsHeldOnceNoControlShowsTheFile)
{
    const QString path = Write("May.jpg", Qt::green);
    quint32 handle = 0;
    {
        const platform::Picture p = platform::Picture::FromFile(path);
        handle = p.Handle();
        ASSERT_NE(handle, 0u);
    }
    // Read anew: a picture no control holds is not kept anywhere.
    const platform::Picture again = platform::Picture::FromFile(path);
    ASSERT_FALSE(again.IsEmpty());
    EXPECT_NE(again.Handle(), handle);
}

TEST_F(PictureFiles, APictureWhoseFileWentStillDrawsAtEverySize)
{
    const QString path = Write("Gone.png", Qt::yellow, {40, 30}, "PNG");
    const platform::Picture p = platform::Picture::FromFile(path);
    ASSERT_EQ(p.ScaledTo({20, 15}).size(), QSize(20, 15));
    ASSERT_TRUE(QFile::remove(path));
    const QImage larger = p.ScaledTo({80, 60});
    ASSERT_EQ(larger.size(), QSize(80, 60));
    EXPECT_EQ(At(larger, 40, 30), QColor(Qt::yellow));
    EXPECT_EQ(p.Image().size(), QSize(40, 30));
}

TEST_F(PictureFiles, APictureWhoseFileWentKeepsItsDetailAfterASmallDraw)
{
    // A checkerboard of 4-pixel squares: a copy drawn small and stretched back turns grey.
    QImage board(400, 400, QImage::Format_RGB32);
    for (int y = 0; y < board.height(); ++y)
        for (int x = 0; x < board.width(); ++x)
            board.setPixel(x, y, ((x / 4 + y / 4) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QString path = dir_.path() + "/Board.png";
    ASSERT_TRUE(board.save(path, "PNG"));
    const platform::Picture p = platform::Picture::FromFile(path);
    ASSERT_EQ(p.ScaledTo({20, 20}).size(), QSize(20, 20));
    ASSERT_TRUE(QFile::remove(path)); // edited or deleted while the calendar shows it
    EXPECT_EQ(p.Image().convertToFormat(QImage::Format_RGB32), board);
    EXPECT_EQ(At(p.ScaledTo({400, 400}), 1, 1), QColor(Qt::white));
}

TEST_F(PictureFiles, APictureDrawnInFullKeepsNoFullCopyOnceDrawnSmallerOrInPart)
{
    const platform::Picture p = platform::Picture::FromFile(Write("Whole.jpg", Qt::red, {40, 30}));
    ASSERT_FALSE(p.IsEmpty());
    const struct {
        const char* way;
        std::function<QImage()> draw;
    } ways[] = {
        {"in full", [&] { return p.Image(); }},
        {"at its own size",
         [&] {
             return p.ScaledTo({40, 30});
         }},
    };
    // Then drawn smaller, or only a part of it drawn (as a window smaller than the picture
    // shows it), at its own size too.
    const struct {
        const char* way;
        std::function<QImage()> draw;
        QSize size;
    } thens[] = {
        {"smaller",
         [&] {
             return p.ScaledTo({20, 15});
         },
         {20, 15}},
        {"in part",
         [&] {
             return p.PartAt({40, 30}, QRect(5, 5, 20, 15), 1.0);
         },
         {20, 15}},
        {"in part, larger",
         [&] {
             return p.PartAt({80, 60}, QRect(0, 0, 40, 30), 1.0);
         },
         {40, 30}},
    };
    for (const auto& w : ways)
        for (const auto& then : thens) {
            SCOPED_TRACE(std::string(w.way) + ", then " + then.way);
            QImage whole = w.draw();
            ASSERT_EQ(whole.size(), QSize(40, 30));
            EXPECT_FALSE(whole.isDetached()); // the picture shares it while it is drawn so
            ASSERT_EQ(then.draw().size(), then.size);
            EXPECT_TRUE(whole.isDetached()); // nothing but this copy holds it now
        }
}

TEST_F(PictureFiles, ATurnedPhotoIsDrawnUprightAtEverySize)
{
    // Stored 80 x 40, blue left and red right, with the orientation a camera writes for a
    // photo taken upright: turned a quarter to the right, the blue half is on top.
    QImage stored(80, 40, QImage::Format_RGB32);
    stored.fill(Qt::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            stored.setPixel(x, y, qRgb(0, 0, 255));
    QByteArray jpeg;
    QBuffer out(&jpeg);
    out.open(QIODevice::WriteOnly);
    ASSERT_TRUE(stored.save(&out, "JPG", 95));
    const char exif[] = "\xFF\xE1\x00\x22"
                        "Exif\x00\x00"
                        "II\x2A\x00\x08\x00\x00\x00"
                        "\x01\x00"
                        "\x12\x01\x03\x00\x01\x00\x00\x00\x06\x00\x00\x00"
                        "\x00\x00\x00\x00";
    jpeg.insert(2, exif, sizeof exif - 1); // after the start of the picture
    const QString path = dir_.path() + "/Upright.jpg";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    f.close();

    const platform::Picture p = platform::Picture::FromFile(path);
    ASSERT_EQ(p.SizePixels(), QSize(40, 80));
    for (const QSize size : {QSize(40, 80), QSize(20, 40), QSize(8, 16), QSize(30, 90), QSize(80, 160)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QImage shown = p.ScaledTo(size);
        ASSERT_EQ(shown.size(), size);
        for (const int x : {size.width() / 4, size.width() * 3 / 4}) {
            EXPECT_TRUE(Near(At(shown, x, size.height() / 8), Qt::blue));
            EXPECT_TRUE(Near(At(shown, x, size.height() * 7 / 8), Qt::red));
        }
    }
}

TEST_F(PictureFiles, AJpegDecodedForASizeIsAsSharpAsItsWholePictureScaledToIt)
{
    const QString path = dir_.path() + "/Detail.jpg";
    ASSERT_TRUE(Detail({800, 600}).save(path, "JPG", 95));
    const platform::Picture p = platform::Picture::FromFile(path);
    const QImage whole = p.Whole().convertToFormat(QImage::Format_RGB32);
    // The decoder's own reductions, sizes between them, a stretch and sizes past the whole.
    // Decoded at one reduction too many, each differs by 19 or more on average.
    const QSize sizes[] = {{400, 300}, {200, 150}, {99, 74}, {358, 520}, {612, 460}, {801, 600}, {1000, 750}, {1, 1}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        const QImage shown = p.ScaledTo(size);
        ASSERT_EQ(shown.size(), size);
        EXPECT_LT(MeanDifference(shown, whole.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)), 16.0);
    }
}

// However many large files the windows name, their pictures keep no more of their bytes
// than the budget: one over it keeps none, is decoded from its file for each size as sharp
// as one that keeps them, and scales what it has once its file changed or went.
TEST_F(PictureFiles, APictureOverTheBudgetKeepsNoBytesAndIsReadAgainForEachSize)
{
    const QString kept = dir_.path() + "/Kept.jpg";
    const QString large = dir_.path() + "/Large.jpg";
    ASSERT_TRUE(Detail({800, 600}).save(kept, "JPG", 95));
    ASSERT_TRUE(QFile::copy(kept, large));
    // As a camera's file with more after the picture: the reader stops at its end.
    ASSERT_TRUE(QFile::resize(large, platform::kPictureBytesBudget + 1));
    const qint64 before = platform::Picture::KeptBytes();
    const platform::Picture reference = platform::Picture::FromFile(kept);
    ASSERT_FALSE(reference.IsEmpty());
    EXPECT_EQ(platform::Picture::KeptBytes(), before + QFileInfo(kept).size());
    const platform::Picture p = platform::Picture::FromFile(large);
    ASSERT_EQ(p.SizePixels(), QSize(800, 600));
    EXPECT_EQ(platform::Picture::KeptBytes(), before + QFileInfo(kept).size());

    for (const QSize size : {QSize(400, 300), QSize(612, 460), QSize(1000, 750), QSize(99, 74)}) {
        SCOPED_TRACE(QString("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        EXPECT_EQ(p.ScaledTo(size), reference.ScaledTo(size));
    }
    EXPECT_EQ(p.Whole(), reference.Whole());
    EXPECT_EQ(p.PartAt({1600, 1200}, {700, 500, 90, 60}), reference.PartAt({1600, 1200}, {700, 500, 90, 60}));

    // Drawn at 99 x 74 last, it scales that copy once the file is another picture or gone.
    const QImage last = reference.ScaledTo({99, 74});
    const QImage fromLast = last.scaled(400, 300, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    Write("Large.jpg", Qt::blue, {40, 30});
    EXPECT_EQ(p.ScaledTo({400, 300}), fromLast);
    ASSERT_TRUE(QFile::remove(large));
    EXPECT_EQ(p.ScaledTo({400, 300}), fromLast);
    EXPECT_EQ(p.Whole().size(), QSize(800, 600));
}

// A picture far larger than its window (a size from the settings) is drawn as the whole
// at that size would be, wherever it lies, from a copy of only what the window shows.
TEST_F(PictureFiles, APictureFarLargerThanItsWindowDrawsThePartTheWindowShows)
{
    const QString path = dir_.path() + "/Zoomed.png";
    ASSERT_TRUE(Detail({400, 300}).save(path, "PNG"));
    const platform::Picture pic = platform::Picture::FromFile(path);
    const QSize huge(4000, 3000);
    const QImage whole = pic.ScaledTo(huge);
    platform::Form form("frmSmall");
    form.Move(0, 0, static_cast<float>(platform::PixelsToTwipsX(160)),
              static_cast<float>(platform::PixelsToTwipsY(120)));
    platform::Image img(&form, "imgZoomed");
    img.SetStretch(true);
    img.SetPicture(pic);
    for (const QPoint at : {QPoint(-1000, -500), QPoint(-3900, -2950), QPoint(-40, 60)}) {
        SCOPED_TRACE(QString("at %1, %2").arg(at.x()).arg(at.y()).toStdString());
        img.Move(static_cast<float>(platform::PixelsToTwipsX(at.x())),
                 static_cast<float>(platform::PixelsToTwipsY(at.y())),
                 static_cast<float>(platform::PixelsToTwipsX(huge.width())),
                 static_cast<float>(platform::PixelsToTwipsY(huge.height())));
        const QImage shot = form.grab().toImage();
        const QRect seen = QRect(at, huge) & shot.rect();
        ASSERT_FALSE(seen.isEmpty());
        EXPECT_LT(MeanDifference(shot.copy(seen), whole.copy(seen.translated(-at))), 2.0);
    }
}

TEST_F(PictureFiles, WhatIsNoPictureLoadsAsNone)
{
    const QString text = dir_.path() + "/notes.jpg";
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    const QString empty = dir_.path() + "/empty.jpg";
    QFile e(empty);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.close();
    // BMPs of a few bytes whose headers claim more pixels than a picture may take decoded:
    // one the reader reads the size of and refuses to decode, and ones whose header it
    // refuses outright (past a bound of its own), whose size must still be said.
    const QString huge = WriteBmp("huge.bmp", 40, 8000, 8000, 24, 0);
    const QString hugeRle = WriteBmp("huge-rle.bmp", 40, 20000, 20000, 8, 1);
    const QString hugeOld = WriteBmp("huge-old.bmp", 12, 65535, 65535, 24, 0);
    // Within the limit at a byte a pixel, past it at the four it is scaled in.
    const QString largeRle = WriteBmp("large-rle.bmp", 40, 5600, 5600, 8, 1);
    const struct {
        QString path;
        QString why;
    } cases[] = {
        {text, "it is not a picture in a format that can be read"},
        {empty, "the file is empty"},
        {dir_.path() + "/missing.jpg", "it cannot be found"},
        {huge, TooLarge("8000 x 8000")},
        {hugeRle, TooLarge("20000 x 20000")},
        {hugeOld, TooLarge("65535 x 65535")},
        {largeRle, TooLarge("5600 x 5600")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QString why;
        EXPECT_TRUE(platform::Picture::FromFile(c.path, &why).IsEmpty());
        EXPECT_EQ(why, c.why);
    }
    // What is no file, or too large a file, is refused before it is read: a pipe never holds
    // the window, a device never fills its memory.
    int n = 0;
    for (const auto& c : testsupport::NotReadableFiles()) {
        SCOPED_TRACE(c.what);
        const QString path = dir_.path() + QString("/no%1.jpg").arg(++n);
        c.make(path, platform::kPictureFileBound);
        QString why;
        EXPECT_TRUE(platform::Picture::FromFile(path, &why).IsEmpty());
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
    }
}

TEST_F(PictureFiles, AFilePictureStretchedOverItsOwnBoxFillsIt)
{
    // As the banner fits its backdrop: the box's own picture drawn over the whole box.
    const QString path = Write("Fit.png", Qt::magenta, {4, 2}, "PNG");
    const platform::Picture source = platform::Picture::FromFile(path);
    platform::Form form("frmBanner");
    platform::PictureBox box(&form, "picBanner");
    box.SetBorderStyle(0);
    box.SetScaleMode(platform::vbPixels);
    box.Move(0, 0, static_cast<float>(platform::PixelsToTwipsX(40)), static_cast<float>(platform::PixelsToTwipsY(20)));
    box.SetPicture(source);
    box.PaintPicture(source, 0, 0, box.ScaleWidth(), box.ScaleHeight(), 0, 0, 4, 2);
    const QImage drawn = box.Image().Image();
    ASSERT_EQ(drawn.size(), QSize(40, 20));
    EXPECT_EQ(At(drawn, 39, 19), QColor(Qt::magenta));
    EXPECT_EQ(At(source.Whole(), 3, 1), QColor(Qt::magenta));
}

} // namespace
