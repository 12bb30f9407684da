// A track bar's pictures take the skin hue whether the hue comes before or after them.

#include "core/AppFolders.h"
#include "graphics/GDICtrlsTrackBar.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// Paints the bar into a transparent image of the bar's own size. Pixels the bar leaves unpainted
// stay transparent, so two bars can be compared pixel for pixel.
QImage drawn(TATrackBar& bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bar.Paint(painter);
    return image;
}

TEST(TrackBarHue, PicturesTakeTheHueInEitherOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the application folders at the scratch folder so the bars can find the two pictures
    // saved there. The last statement restores a default AppFolders so later tests don't see this
    // folder.
    appFolders() = AppFolders(dir.path());
    const QString track = dir.filePath(QStringLiteral("TrackBar.png"));
    const QString thumb = dir.filePath(QStringLiteral("TrackThumb.png"));
    QImage picture(60, 8, QImage::Format_ARGB32);
    picture.fill(QColor(200, 40, 40));
    ASSERT_TRUE(picture.save(track));
    picture = QImage(8, 16, QImage::Format_ARGB32);
    picture.fill(QColor(40, 40, 200));
    ASSERT_TRUE(picture.save(thumb));

    const quint8 hue = 120;
    TATrackBar plain, hueFirst, hueLast;
    for (TATrackBar* bar : {&plain, &hueFirst, &hueLast}) {
        bar->setGeometry(0, 0, 60, 20);
        bar->SetMin(0);
        bar->SetMax(10);
        bar->SetPosition(5);
        bar->show();
    }
    // hueFirst gets the hue before its pictures are set and hueLast gets it afterwards. The final
    // equality therefore shows that the order makes no difference.
    hueFirst.SetHue(hue);
    for (TATrackBar* bar : {&plain, &hueFirst, &hueLast}) {
        bar->SetTrackPicture(track);
        bar->SetThumbPicture(thumb);
    }
    hueLast.SetHue(hue);

    const QImage huedFirst = drawn(hueFirst), huedLast = drawn(hueLast), original = drawn(plain);
    // Pixel (2, 10) lies inside the 60x20 bar, where the 60x8 track picture is expected. If that
    // pixel were transparent, the comparisons below would prove nothing.
    ASSERT_NE(original.pixelColor(2, 10), QColor(Qt::transparent)) << "the track picture is drawn";
    EXPECT_NE(huedLast, original) << "the hue changes the pictures";
    EXPECT_EQ(huedFirst, huedLast);
    appFolders() = AppFolders();
}

} // namespace
