#include "winneropts/WinnerArea.h"

QRect winnerAreaPreview(int widthRatio, int heightRatio, int offsetX, int offsetY, QSize box,
                        QSize screen)
{
    const int width = widthRatio * box.width() / 100;
    const int height = heightRatio * box.height() / 100;
    // A screen without size (none attached) places the area as if the offsets were 0.
    const int shiftX = screen.width() > 0 ? offsetX * box.width() / screen.width() : 0;
    const int shiftY = screen.height() > 0 ? offsetY * box.height() / screen.height() : 0;
    return QRect(shiftX + (box.width() - width) / 2 - 1, shiftY + (box.height() - height) / 2 - 1,
                 width, height);
}
