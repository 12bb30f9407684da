/*
 * Exercises the picture control: where a picture lands in a 200 × 200 client area under the
 * proportional, stretch and fit-mode settings, how it paints when stretched, mirrored and turned,
 * auto-sizing to a loaded file, the templates-folder fallback for a moved file, and hue tinting.
 * The fixture points appFolders at a temporary folder, creates its templates folder, shows a 500 ×
 * 500 scene and restores the default folders on teardown. save writes an image into the temporary
 * folder and returns its path for SetPictureName.
 */
#include "TestSupport.h"

#include "core/AppFolders.h"
#include "graphics/GDICtrlsPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

QImage solid(int w, int h, QColor c)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(c);
    return image;
}

class Pictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(QDir().mkpath(appFolders().templatesFolder()));
        scene.resize(500, 500);
        scene.show();
    }
    void TearDown() override { appFolders() = AppFolders(); }
    QString save(const QImage& image, const QString& name)
    {
        const QString file = dir.filePath(name);
        EXPECT_TRUE(image.save(file));
        return file;
    }
    QTemporaryDir dir;
    QWidget scene;
};

TEST_F(Pictures, PlacementOfThePictureInTheClientArea)
{
    struct Case {
        QSize picture;
        bool proportional, stretch;
        int fitMode;
        QRect expected;
    };
    // For example, 400 × 300 kept proportional scales by 0.5 to 200 × 150 and is centred at y =
    // (200 − 150) / 2 = 25; with fit mode 2, 400 × 100 scales by 2 to the height, giving 800 wide
    // at x = (200 − 800) / 2 = −300.
    const Case cases[] = {
        {{400, 300}, true, false, 0, {0, 25, 200, 150}},      // shrunk to fit, centred
        {{400, 300}, false, false, 0, {-100, -50, 400, 300}}, // own size, centred
        {{100, 50}, true, false, 0, {50, 75, 100, 50}},       // small: stays
        {{100, 50}, true, true, 0, {0, 50, 200, 100}},        // small, stretched: fits
        {{100, 50}, false, true, 0, {0, 0, 200, 200}},        // stretched to fill
        {{300, 400}, true, false, 0, {25, 0, 150, 200}},      // portrait
        {{400, 100}, true, true, 2, {-300, 0, 800, 200}},     // fit to height
        {{100, 400}, true, true, 1, {0, -300, 200, 800}},     // fit to width
    };
    for (const Case& c : cases) {
        TAImage image(&scene);
        image.resize(200, 200);
        image.SetPicture(solid(c.picture.width(), c.picture.height(), Qt::red));
        image.SetProportional(c.proportional);
        image.SetStretch(c.stretch);
        image.SetFitMode(c.fitMode);
        EXPECT_EQ(image.PictureRect(), c.expected)
            << c.picture.width() << "x" << c.picture.height() << " p" << c.proportional << " s"
            << c.stretch << " f" << c.fitMode;
    }
}

TEST_F(Pictures, PaintsScaledMirroredAndTurned)
{
    // Red left half and blue right half, so stretching, mirroring and turning show in which colour
    // lands where.
    QImage halves(100, 100, QImage::Format_ARGB32);
    halves.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
        for (int x = 50; x < 100; ++x)
            halves.setPixel(x, y, qRgb(0, 0, 255));
    TAImage image(&scene);
    image.show();
    image.resize(200, 100);
    image.SetPicture(halves);
    image.SetStretch(true);
    QImage painted = paintControl(image);
    // Stretched to 200 × 100, the red half covers x 0 to 99 and the blue half the rest.
    EXPECT_EQ(painted.pixelColor(20, 50), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(180, 50), QColor(Qt::blue));

    image.SetHorzMirror(true);
    painted = paintControl(image);
    EXPECT_EQ(painted.pixelColor(20, 50), QColor(Qt::blue));

    image.SetHorzMirror(false);
    // A square control keeps the turned 100 × 100 picture filling the same area.
    image.resize(100, 100);
    image.SetRotateAngle(90);   // clockwise: the left (red) half goes to the top
    painted = paintControl(image);
    EXPECT_EQ(painted.pixelColor(50, 20), QColor(Qt::red));
    EXPECT_EQ(painted.pixelColor(50, 80), QColor(Qt::blue));
}

TEST_F(Pictures, AutoSizeTakesThePictureSize)
{
    TAImage image(&scene);
    image.SetAutoSize(true);
    image.SetPictureName(save(solid(64, 48, Qt::green), QStringLiteral("logo.png")));
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(image.PictureWidth(), 64);
}

TEST_F(Pictures, AMovedPictureIsFoundInTheTemplatesFolder)
{
    // The file exists only in the templates folder, so finding it proves the fallback by bare
    // name; PictureName still keeps the path as given.
    solid(30, 20, Qt::yellow).save(appFolders().templatesFolder() + QStringLiteral("奖品.png"));
    TAImage image(&scene);
    image.SetPictureName(QStringLiteral("/no/such/folder/奖品.png"));
    EXPECT_EQ(image.PictureWidth(), 30);
    EXPECT_EQ(image.PictureName(), QStringLiteral("/no/such/folder/奖品.png"));

    image.SetPictureName(QStringLiteral("/no/such/folder/none.png"));
    // A name found nowhere leaves the picture size at 0 × 0.
    EXPECT_EQ(image.PictureWidth(), 0);
    EXPECT_EQ(image.PictureHeight(), 0);
    EXPECT_TRUE(LoadPicture(QString(), 0).isNull());
}

TEST_F(Pictures, HueTintsTheLoadedPictureAndZeroRestoresIt)
{
    const QString file = save(solid(10, 10, Qt::red), QStringLiteral("skin.png"));
    TAImage image(&scene);
    image.SetPictureName(file);
    image.SetHue(85);
    // The tint is applied to the loaded pixels, turning pure red into pure green at 85; setting 0
    // brings back the original colours.
    EXPECT_EQ(image.Picture().pixelColor(5, 5), QColor(0, 255, 0));
    image.SetHue(0);
    EXPECT_EQ(image.Picture().pixelColor(5, 5), QColor(255, 0, 0));
    // LoadPicture applies the same tint directly: 170 turns red into blue.
    EXPECT_EQ(LoadPicture(file, 170).pixelColor(0, 0), QColor(0, 0, 255));
}

} // namespace
