/*
 * Converts percentage opacities and 0x00BBGGRR colours to ARGB and QColor. It also turns hues in
 * integer HSL-style arithmetic, per pixel or across a whole image.
 */
#include "graphics/GDIColor.h"

#include <QImage>

#include <algorithm>

quint32 ArgbFromPercent(int percent, TColor color)
{
    // Below 0 counts as 0; 50% gives 50 · 255 / 100 = 127.
    const int p = std::clamp(percent, 0, 100);
    const quint32 c = quint32(color);
    return MakeArgb(quint8(p * 255 / 100), quint8(c & 0xFF), quint8((c >> 8) & 0xFF),
                    quint8((c >> 16) & 0xFF));
}

QColor ColorFromArgb(quint32 argb)
{
    return QColor(int((argb >> 16) & 0xFF), int((argb >> 8) & 0xFF), int(argb & 0xFF),
                  int(argb >> 24));
}

void RotateHue(quint8& red, quint8& green, quint8& blue, quint8 hue)
{
    const int r = red, g = green, b = blue;
    const int mx = std::max({r, g, b});
    const int mn = std::min({r, g, b});
    if (hue == 0 || mx == mn)
        return;

    const int delta = mx - mn;
    const int sum = mx + mn;
    const int l = sum / 2;
    // Saturation 0..255 relative to lightness; greys have returned already, so neither divisor is
    // 0.
    const int s = l < 128 ? delta * 255 / sum : delta * 255 / (510 - sum);

    int h;
    if (r == mx)
        h = (g - b) * 60 / delta;
    else if (g == mx)
        h = (b - r) * 60 / delta + 120;
    else
        h = (r - g) * 60 / delta + 240;
    // Hue 64 adds 64 · 360 / 255 = 90 degrees; the loops bring the angle back into 0..359.
    h += hue * 360 / 255;
    while (h < 0)
        h += 360;
    while (h >= 360)
        h -= 360;

    // The sector 0..5 picks which channel takes the maximum and which the minimum; f, mirrored in
    // odd sectors, sets the middle one.
    const int k = h / 60;
    int f = h % 60;
    if (k % 2 == 1)
        f = 60 - f;
    const int m = (f * 255 + 30) / 60;

    // Full saturation keeps v = m and none pulls it to 128; the lightness offset then moves it
    // towards 255 or 0.
    int v = m - (m - 128) * (255 - s) / 255;
    const int d = l - 128;
    if (d > 0)
        v += ((255 - v) * d + 64) / 128;
    else if (d < 0)
        v += v * d / 128;
    v = std::clamp(v, 0, 255);

    int nr = mx, ng = mn, nb = v;
    // Pure red with hue 85: h 120, sector 2, f 0, v 0, giving (0, 255, 0).
    switch (k) {
    case 0: nr = mx; ng = v; nb = mn; break;
    case 1: nr = v; ng = mx; nb = mn; break;
    case 2: nr = mn; ng = mx; nb = v; break;
    case 3: nr = mn; ng = v; nb = mx; break;
    case 4: nr = v; ng = mn; nb = mx; break;
    default: nr = mx; ng = mn; nb = v; break;
    }
    red = quint8(nr);
    green = quint8(ng);
    blue = quint8(nb);
}

void ApplyHue(QImage& image, quint8 hue)
{
    if (hue == 0 || image.isNull())
        return;
    // The colour channels are tinted as stored, not premultiplied, so alpha stays exact.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            quint8 r = quint8(qRed(px)), g = quint8(qGreen(px)), b = quint8(qBlue(px));
            RotateHue(r, g, b, hue);
            line[x] = qRgba(r, g, b, qAlpha(px));
        }
    }
}
