#include "menus/SkinPicture.h"

#include <QImageReader>

#include <algorithm>

namespace {

// One pixel's turn of the colour wheel by hue × 360 / 255 degrees.
void rotateHue(int& r, int& g, int& b, int hue)
{
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    if (mx == mn)
        return;
    const int delta = mx - mn;
    const int sum = mx + mn;
    const int lightness = sum / 2;
    const int saturation = lightness < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);

    int h;
    if (r == mx)
        h = (g - b) * 60 / delta;
    else if (g == mx)
        h = (b - r) * 60 / delta + 120;
    else
        h = (r - g) * 60 / delta + 240;
    h += hue * 360 / 255;
    if (h < 0)
        h += 360;
    if (h >= 360)
        h -= 360;

    const int sextant = h / 60;
    int f = h % 60;
    if (sextant % 2 == 1)
        f = 60 - f;
    const int m = (f * 255 + 30) / 60;
    int v = m - (m - 128) * (255 - saturation) / 255;
    const int d = lightness - 128;
    if (d > 0)
        v += ((255 - v) * d + 64) / 128;
    else if (d < 0)
        v += v * d / 128;
    v = std::clamp(v, 0, 255);

    switch (sextant) {
    case 0: r = mx; g = v; b = mn; break;
    case 1: r = v; g = mx; b = mn; break;
    case 2: r = mn; g = mx; b = v; break;
    case 3: r = mn; g = v; b = mx; break;
    case 4: r = v; g = mn; b = mx; break;
    default: r = mx; g = mn; b = v; break;
    }
}

} // namespace

void TintSkinPicture(QImage& image, quint8 hue)
{
    if (hue == 0 || image.isNull())
        return;
    // Straight (not premultiplied) colour, so alpha never enters the arithmetic.
    if (image.format() != QImage::Format_ARGB32)
        image.convertTo(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            int r = qRed(line[x]), g = qGreen(line[x]), b = qBlue(line[x]);
            rotateHue(r, g, b, hue);
            line[x] = qRgba(r, g, b, qAlpha(line[x]));
        }
    }
}

QImage LoadSkinPicture(const QString& fileName, quint8 hue)
{
    if (fileName.isEmpty())
        return {};
    QImageReader reader(fileName);
    QImage image = reader.read();
    TintSkinPicture(image, hue);
    return image;
}
