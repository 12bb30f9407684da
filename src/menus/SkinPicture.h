#pragma once

#include <QImage>
#include <QString>

// A skin picture as the menus draw it: read from its file and tinted by a hue (0..255
// making a full turn of the colour wheel; 0 leaves the colours alone). A missing or
// unreadable file gives a null image, which draws nothing.
QImage LoadSkinPicture(const QString& fileName, quint8 hue);

// Turns the hue of every pixel in place, keeping lightness, saturation and alpha;
// greys stay grey. The image ends up as 32-bit ARGB. Integer arithmetic, so a tint
// gives the same pixels as the scene controls' tint of the same picture.
void TintSkinPicture(QImage& image, quint8 hue);
