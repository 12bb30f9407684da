#pragma once

#include "core/FontText.h"   // TColor

#include <QColor>
#include <QtGlobal>

class QImage;

// Colour helpers shared by every scene control. Opacity settings are percentages.

// 0xAARRGGBB from a percentage (above 100 counts as 100) and a colour 0x00BBGGRR.
// alpha = percent * 255 / 100 in integers: 100 → 255, 50 → 127, 80 → 204. The high
// byte of a system colour is ignored.
quint32 ArgbFromPercent(int percent, TColor color);
// alpha << 24 | red << 16 | green << 8 | blue.
constexpr quint32 MakeArgb(quint8 alpha, quint8 red, quint8 green, quint8 blue)
{
    return quint32(alpha) << 24 | quint32(red) << 16 | quint32(green) << 8 | blue;
}
// The same as a QColor (not premultiplied).
QColor ColorFromArgb(quint32 argb);
inline QColor ColorFromPercent(int percent, TColor color)
{
    return ColorFromArgb(ArgbFromPercent(percent, color));
}
// 0x00BBGGRR from red, green, blue.
constexpr TColor MakeTColor(quint8 red, quint8 green, quint8 blue)
{
    return TColor(quint32(blue) << 16 | quint32(green) << 8 | red);
}

// Turns the hue of one pixel by hue × 360 / 255 degrees, in integer arithmetic, keeping
// its lightness and saturation; greys are unchanged.
void RotateHue(quint8& red, quint8& green, quint8& blue, quint8 hue);
// Tints every pixel of the image in place (alpha untouched); hue 0 or a null image
// leaves it alone. The image ends up in a 32-bit format.
void ApplyHue(QImage& image, quint8 hue);
