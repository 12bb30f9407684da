#pragma once

#include "graphics/GDIFont.h"
#include "marquee/MarqueeTypes.h"

#include <QImage>
#include <QList>
#include <QSize>

// The grid arithmetic of the credits, free of any drawing.
namespace MarqueeLayout {

// As many columns of `columnWidth` (plus 20 between) as fit, no more than there are
// names, then 1..maxCols (a maxCols below 1 counts as 1).
int Columns(int availableWidth, int columnWidth, int names, int maxCols);
// Rows for the names, at least one.
int Rows(int names, int cols);
// Photo sizes count as at least 6 × 4 (a missing photo has the shape 6 × 4).
QSize PhotoSize(const QSize& size);
// The stored size of the picture at `path` (without decoding it); 6 × 4 when missing.
QSize PhotoSizeOf(const QString& path);
// The height of a picture stretched to `width`; 0 for a null picture.
int StretchedHeight(const QImage& picture, int width);

} // namespace MarqueeLayout

// The page the content is laid out on.
struct MarqueeSheet {
    int width = 0;          // the window width
    int sideMargin = 0;
    QImage topPicture;      // null when missing
    QImage bottomPicture;
    int topHeight = 0;
    int bottomHeight = 0;
};

// Loads the top and bottom pictures of the options into the sheet.
void LoadSheetPictures(MarqueeSheet& sheet, const TMarqueeOptions& options);

// The fonts of the title bands (centred) and of the names (aligned and laid out as the
// options say), with their effects.
TAFont MarqueeTitleFont(const TMarqueeOptions& options);
TAFont MarqueeListFont(const TMarqueeOptions& options);

// Sets every group's columns, rows, column width, title height, row height and overflow
// and the sheet's picture heights; returns the total height of the content.
int MeasureMarquee(QList<TMarqueeItem>& groups, const TMarqueeOptions& options, MarqueeSheet& sheet);
