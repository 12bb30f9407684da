/*
 * Reads a skin picture and tints it through ApplyHue. An empty name returns a null image without
 * opening anything.
 */
#include "menus/SkinPicture.h"

#include "graphics/GDIColor.h"

#include <QImageReader>

void TintSkinPicture(QImage& image, quint8 hue)
{
    ApplyHue(image, hue);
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
