#pragma once

#include <QRect>
#include <QSize>

// The winner list's area drawn to scale in a small box: the ratios are percentages of
// the screen, the offsets screen pixels from the centred place. Integer arithmetic
// throughout (division truncates toward zero), so a full-size area sits one pixel up
// and left of the box and fills it exactly.
QRect winnerAreaPreview(int widthRatio, int heightRatio, int offsetX, int offsetY, QSize box,
                        QSize screen);
