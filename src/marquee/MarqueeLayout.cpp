/*
 * Turns measured widths and counts into the credits' grid, reads photo and picture sizes, and
 * builds the title and list fonts from the options. It also converts the settings' alignment and
 * layout numbering into the font routine's. MeasureMarquee hands the groups and sheet to a
 * MarqueeMeasurer and runs it to the end in one call, so it holds up the caller for the whole
 * list.
 */
#include "marquee/MarqueeLayout.h"

#include "marquee/MarqueeMeasurer.h"

#include <QImageReader>

#include <algorithm>

namespace MarqueeLayout {

int Columns(int availableWidth, int columnWidth, int names, int maxCols)
{
    // Each column takes its width plus a 20-pixel gap, and negative inputs count as 0; for
    // example, 1000 available and 180 wide gives 1000 / 200 = 5 columns.
    const int fit = std::max(availableWidth, 0) / (std::max(columnWidth, 0) + 20);
    // With no names, min gives 0 here, which the clamp below lifts to 1.
    const int cols = std::min(std::max(fit, 1), names);
    return std::clamp(cols, 1, std::max(maxCols, 1));
}

int Rows(int names, int cols)
{
    // Ceiling division: 7 names in 3 columns give 6 / 3 + 1 = 3 rows, and 0 names give -1 / 3 + 1
    // = 1.
    return std::max((names - 1) / std::max(cols, 1) + 1, 1);
}

QSize PhotoSize(const QSize& size)
{
    return QSize(std::max(size.width(), 6), std::max(size.height(), 4));
}

QSize PhotoSizeOf(const QString& path)
{
    if (path.isEmpty())
        return PhotoSize({});
    QImageReader reader(path);
    return PhotoSize(reader.canRead() ? reader.size() : QSize());
}

int StretchedHeight(const QImage& picture, int width)
{
    if (picture.isNull())
        return 0;
    // The 64-bit product keeps width × height from overflowing int; the result keeps the picture's
    // shape.
    return int(qint64(width) * picture.height() / picture.width());
}

} // namespace MarqueeLayout

namespace {

QImage pictureAt(const QString& path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

// The font routine counts alignment 0 left, 1 right, 2 centre and layout 0 top,
// 1 centre, 2 bottom; the settings count 0 centre, 1 left, 2 right and 0 centre, 1 top,
// 2 bottom.
int fontAlignment(int listAlign)
{
    switch (listAlign) {
    case 1: return 0;
    case 2: return 1;
    default: return 2;
    }
}

int fontLayout(int listLayout)
{
    switch (listLayout) {
    case 1: return 0;
    case 2: return 2;
    default: return 1;
    }
}

} // namespace

void LoadSheetPictures(MarqueeSheet& sheet, const TMarqueeOptions& options)
{
    sheet.topPicture = pictureAt(options.topPicture);
    sheet.bottomPicture = pictureAt(options.bottomPicture);
}

TAFont MarqueeTitleFont(const TMarqueeOptions& options)
{
    TAFont font;
    EffectFromString(*font.Effect(), options.titleEffect);
    font.SetAlignment(2);
    font.SetLayout(1);
    return font;
}

TAFont MarqueeListFont(const TMarqueeOptions& options)
{
    TAFont font;
    EffectFromString(*font.Effect(), options.listEffect);
    font.SetAlignment(fontAlignment(options.listAlign));
    font.SetLayout(fontLayout(options.listLayout));
    return font;
}

int MeasureMarquee(QList<TMarqueeItem>& groups, const TMarqueeOptions& options, MarqueeSheet& sheet)
{
    MarqueeMeasurer measurer(groups, options, sheet);
    measurer.measure();
    return measurer.total();
}
