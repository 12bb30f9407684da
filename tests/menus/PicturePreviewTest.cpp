/*
 * Tests for the picture preview and for the fitting rule of its paint box. FittedRect is checked
 * as a pure function against a table of sizes. The fixture shows a 240x300 preview, feeds it file
 * names through SelectionChanged, and reads back the size label, the paint panel's caption, the
 * loaded name and the pixels actually drawn. Pixel checks grab the paint box, so they also show
 * whether a picture that fails to decode gets drawn.
 */
#include "menus/PicturePreview.h"

#include "MenusTestSupport.h"

#include "menus/PicturePaintBox.h"
#include "menus/SilentPaintPanel.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct FitCase {
    QSize picture, box;
    QRect expected;
};

TEST(PicturePaintBox, FitsThePictureInsideWithItsProportionsAndCentresIt)
{
    // The scale is the smaller of the two box-to-picture ratios, and the result is centred. For
    // 640x480 in 300x100, the ratio 100/480 gives 133.3 wide, kept as 133, and (300 - 133) / 2 =
    // 83.5 becomes 83.
    const FitCase cases[] = {
        {{640, 480}, {200, 200}, {0, 25, 200, 150}},   // landscape: width first
        {{480, 640}, {200, 200}, {25, 0, 150, 200}},   // portrait: height first
        {{100, 100}, {200, 150}, {25, 0, 150, 150}},   // square in a wide box
        {{640, 480}, {300, 100}, {83, 0, 133, 100}},   // landscape too tall for the width
        {{480, 640}, {100, 300}, {0, 83, 100, 133}},   // portrait too wide for the height
        {{16, 16}, {200, 180}, {10, 0, 180, 180}},     // small pictures are enlarged
        {{1000, 3}, {200, 200}, {0, 100, 200, 0}},     // a hairline rounds down to nothing
        {{0, 0}, {200, 200}, {}},
    };
    for (const FitCase& c : cases)
        EXPECT_EQ(TPicturePaintBox::FittedRect(c.picture, c.box), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " in " << c.box.width() << "x" << c.box.height();
}

class PicturePreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // The preview is sized and shown so the paint box has a real area to grab.
        m_preview.resize(240, 300);
        m_preview.show();
    }

    QString label() const { return m_preview.PictureLabel()->text(); }
    QString caption() const { return m_preview.PaintPanel()->Caption(); }
    QString path(const char* name) const { return m_dir.filePath(QString::fromUtf8(name)); }

    // Blue pixels in the middle of the paint box as it shows now.
    int bluePixelsInTheMiddle()
    {
        TPicturePaintBox* box = m_preview.PaintBox();
        const QImage image = grabImage(box);
        // This is a 10x10 square, 100 pixels, around the centre where any fitted picture lands.
        // Tolerance 0 means only exact blue counts.
        const QRect middle(box->width() / 2 - 5, box->height() / 2 - 5, 10, 10);
        return countPixels(image, middle, [](QColor c) { return near(c, Qt::blue, 0); });
    }

    QTemporaryDir m_dir;
    TPicturePreview m_preview;
};

TEST_F(PicturePreviewTest, StartsWithNothingToShow)
{
    EXPECT_EQ(caption(), "(无)");
    EXPECT_EQ(label(), "");
    EXPECT_EQ(m_preview.PaintBox()->PictureName(), "");
}

TEST_F(PicturePreviewTest, PictureShowsFittedWithItsSizeInPixels)
{
    // The non-ASCII file name checks that such paths load.
    const QString png = path("大奖.png");
    ASSERT_TRUE(writePicture(png, {640, 480}, Qt::blue));

    m_preview.SelectionChanged(png);
    EXPECT_EQ(label(), " (640x480)");
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(m_preview.PaintBox()->PictureName(), png);
    EXPECT_EQ(bluePixelsInTheMiddle(), 100);

    // The box is taller than the picture's proportions: blank bands above and below.
    TPicturePaintBox* box = m_preview.PaintBox();
    const QRect fitted = TPicturePaintBox::FittedRect({640, 480}, box->size());
    // This makes sure there is a band above the picture: row 0 must not be blue, and the row just
    // below the fitted top must be.
    ASSERT_GT(fitted.top(), 2);
    const QImage image = grabImage(box);
    EXPECT_FALSE(near(image.pixelColor(box->width() / 2, 0), Qt::blue, 0));
    EXPECT_TRUE(near(image.pixelColor(box->width() / 2, fitted.top() + 1), Qt::blue, 0));
}

TEST_F(PicturePreviewTest, AnythingButAReadablePictureShowsNothing)
{
    QFile text(path("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("照片"));
    const QString good = path("good.png");
    ASSERT_TRUE(writePicture(good, {64, 48}, Qt::blue));

    for (const char* name : {"照片", "missing.png", "notes.png"}) {
        // A good picture is shown first, so each case proves that a folder, a missing file, or
        // text named .png clears what was on show rather than merely staying empty.
        m_preview.SelectionChanged(good);
        m_preview.SelectionChanged(path(name));
        EXPECT_EQ(caption(), "(无)") << name;
        EXPECT_EQ(label(), "") << name;
        EXPECT_EQ(m_preview.PaintBox()->PictureName(), "") << name;
        EXPECT_EQ(bluePixelsInTheMiddle(), 0) << name;
    }
}

TEST_F(PicturePreviewTest, TheSameFileChosenAgainIsNotReloaded)
{
    const QString png = path("a.png");
    ASSERT_TRUE(writePicture(png, {640, 480}, Qt::blue));
    m_preview.SelectionChanged(png);
    // The file changes on disk between two selections of the same path.
    ASSERT_TRUE(writePicture(png, {320, 200}, Qt::red));

    // With the same path, the preview keeps the 640x480 it already read instead of the new
    // 320x200.
    m_preview.SelectionChanged(png);
    EXPECT_EQ(label(), " (640x480)");

    // Opening the dialog again forgets it, so it is read anew.
    m_preview.Clear();
    EXPECT_EQ(caption(), "(无)");
    m_preview.SelectionChanged(png);
    EXPECT_EQ(label(), " (320x200)");
}

TEST_F(PicturePreviewTest, PictureThatFailsToPaintShowsInvalidImageAndTheNextOneShowsAgain)
{
    // A PNG cut off inside its pixel data: the size can be read, the pixels cannot.
    QBuffer whole;
    whole.open(QIODevice::WriteOnly);
    QImage big(640, 480, QImage::Format_RGB32);
    big.fill(Qt::blue);
    ASSERT_TRUE(big.save(&whole, "PNG"));
    QFile cut(path("cut.png"));
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
    // Cutting 40 bytes past the first IDAT marker keeps the header that holds the size while
    // losing most of the pixel data.
    const qsizetype pixels = whole.data().indexOf("IDAT");
    ASSERT_GT(pixels, 0);
    cut.write(whole.data().left(pixels + 40));
    cut.close();

    m_preview.SelectionChanged(cut.fileName());
    // The size is read when the file is selected, before anything is painted.
    EXPECT_EQ(label(), " (640x480)");
    grabImage(&m_preview);  // painting is where the pixels are read
    EXPECT_EQ(caption(), "Invalid image");
    EXPECT_EQ(bluePixelsInTheMiddle(), 0);

    const QString good = path("good.png");
    ASSERT_TRUE(writePicture(good, {64, 48}, Qt::blue));
    // The next good picture clears the error caption and is drawn normally.
    m_preview.SelectionChanged(good);
    EXPECT_EQ(caption(), "");
    EXPECT_EQ(bluePixelsInTheMiddle(), 100);
}

} // namespace
