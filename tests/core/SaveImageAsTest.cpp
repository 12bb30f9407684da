/*
 * Checks SaveImageAs, which picks the image format from the file extension. Each test saves a
 * synthetic image into a temporary folder and reads it back to check its format, size, pixel
 * fidelity or file size. The last test also checks that a refused save creates no new file and
 * leaves an existing one unchanged.
 */
#include "core/SysPublic.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Red steps by 4 per column and green by 5 per row, so the default 64 x 48 image peaks at 252 and
// 235 and never clips; blue stays at 128.
QImage gradient(int w = 64, int h = 48)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    return image;
}

// Returns the largest absolute red, green or blue difference over all pixels. It walks a's size,
// so b must be at least as large.
int largestChannelError(const QImage& a, const QImage& b)
{
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

} // namespace

TEST(SaveImageAs, WritesTheFormatOfTheExtension)
{
    QTemporaryDir dir;
    const std::pair<const char*, const char*> cases[] = {
        {"a.png", "png"}, {"b.PNG", "png"}, {"c.jpg", "jpeg"}, {"d.JPEG", "jpeg"},
        {"e.bmp", "bmp"}, {"f.ico", "ico"},
    };
    for (const auto& [name, format] : cases) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(SaveImageAs(gradient(), path)) << name;
        QImageReader reader(path);
        // Sniffing the content makes the check prove what was written, not what the extension
        // claims.
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), QByteArray(format)) << name;
        const QImage back = reader.read();
        EXPECT_EQ(back.size(), QSize(64, 48)) << name;
    }
}

TEST(SaveImageAs, LosslessFormatsStayExactAndJpegAtTopQuality)
{
    QTemporaryDir dir;
    const QImage image = gradient();
    for (const char* name : {"a.png", "a.bmp"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        ASSERT_TRUE(SaveImageAs(image, path));
        EXPECT_EQ(largestChannelError(QImage(path), image), 0) << name;
    }
    const QString jpg = dir.filePath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(SaveImageAs(image, jpg));
    // JPEG is lossy, so even at top quality a per-channel drift of up to 4 levels is allowed.
    EXPECT_LE(largestChannelError(QImage(jpg), image), 4);
}

TEST(SaveImageAs, PngIsStillCompressed)
{
    // Quality 100 would store a PNG uncompressed (640 x 480 x 4 bytes); a flat image
    // must come out small.
    QTemporaryDir dir;
    QImage flat(640, 480, QImage::Format_RGB32);
    flat.fill(Qt::darkRed);
    const QString path = dir.filePath(QStringLiteral("flat.png"));
    ASSERT_TRUE(SaveImageAs(flat, path));
    EXPECT_LT(QFileInfo(path).size(), 20000);
}

TEST(SaveImageAs, RefusesWhatItCannotWriteAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("kept.png"));
    ASSERT_TRUE(SaveImageAs(gradient(8, 8), kept));
    // Keeps the first save's bytes to prove the refused save below leaves them untouched.
    const QByteArray before = [&] { QFile f(kept); f.open(QIODevice::ReadOnly); return f.readAll(); }();

    EXPECT_FALSE(SaveImageAs(QImage(), kept));  // nothing to save
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);

    // An unknown extension, no extension, and formats the function declines must each fail without
    // creating a file.
    for (const char* name : {"x.xyz", "x", "x.emf", "x.wmf", "x.gif"}) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        EXPECT_FALSE(SaveImageAs(gradient(), path)) << name;
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
    EXPECT_FALSE(SaveImageAs(gradient(), dir.filePath(QStringLiteral("missing/x.png"))));
}
