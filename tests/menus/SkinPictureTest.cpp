/*
 * Tests for tinting and loading skin pictures. tinted runs TintSkinPicture on a one-pixel image,
 * so each case reads as colour in, hue, colour out. The hue is a byte in which 85 is a third of a
 * turn. Loading is checked for failure on missing, unreadable or empty names, and for a real file
 * both plain and tinted.
 */
#include "menus/SkinPicture.h"

#include "MenusTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TintCase {
    const char* what;
    QRgb before;
    quint8 hue;
    QRgb after;
};

QRgb tinted(QRgb pixel, quint8 hue)
{
    QImage image(1, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, pixel);
    TintSkinPicture(image, hue);
    return image.pixel(0, 0);
}

TEST(SkinPicture, TintTurnsTheHueAndKeepsGreysAndAlpha)
{
    const TintCase cases[] = {
        {"hue 0 leaves colours alone", qRgb(200, 100, 50), 0, qRgb(200, 100, 50)},
        {"a third of a turn: red becomes green", qRgb(255, 0, 0), 85, qRgb(0, 255, 0)},
        {"a third of a turn: blue becomes red", qRgb(0, 0, 255), 85, qRgb(255, 0, 0)},
        {"a muted colour keeps lightness and saturation", qRgb(200, 100, 50), 85, qRgb(50, 200, 100)},
        {"the highlight red of a skin", qRgb(200, 30, 30), 85, qRgb(30, 200, 30)},
        {"grey stays grey", qRgb(128, 128, 128), 100, qRgb(128, 128, 128)},
        {"half transparent: colour turns, alpha stays", qRgba(255, 0, 0, 128), 85, qRgba(0, 255, 0, 128)},
    };
    for (const TintCase& c : cases)
        EXPECT_EQ(tinted(c.before, c.hue), c.after) << c.what;
}

TEST(SkinPicture, MissingOrUnreadableFileGivesNoPicture)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath("Menu.png");
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();

    EXPECT_TRUE(LoadSkinPicture(dir.filePath("missing.png"), 0).isNull());
    // A nonzero hue does not turn an unreadable file into a picture.
    EXPECT_TRUE(LoadSkinPicture(garbage, 40).isNull());
    EXPECT_TRUE(LoadSkinPicture(QString(), 0).isNull());
}

TEST(SkinPicture, LoadsAndTintsTheFile)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("Menubar.png");
    ASSERT_TRUE(writePicture(name, {4, 3}, QColor(200, 30, 30)));

    const QImage plain = LoadSkinPicture(name, 0);
    ASSERT_EQ(plain.size(), QSize(4, 3));
    EXPECT_EQ(plain.pixelColor(2, 1), QColor(200, 30, 30));
    // The same file loaded at hue 85 comes back with the highlight red turned to green.
    EXPECT_EQ(LoadSkinPicture(name, 85).pixelColor(2, 1), QColor(30, 200, 30));
}

} // namespace
