#include "marquee/MarqueeLayout.h"

#include "graphics/GDIFont.h"

#include <QImageReader>

#include <algorithm>

namespace MarqueeLayout {

int Columns(int availableWidth, int columnWidth, int names, int maxCols)
{
    const int fit = std::max(availableWidth, 0) / (std::max(columnWidth, 0) + 20);
    const int cols = std::min(std::max(fit, 1), names);
    return std::clamp(cols, 1, std::max(maxCols, 1));
}

int Rows(int names, int cols)
{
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
    return int(qint64(width) * picture.height() / picture.width());
}

} // namespace MarqueeLayout

namespace {

QImage pictureAt(const QString& path)
{
    return path.isEmpty() ? QImage() : QImage(path);
}

TAFont fontWithEffect(const QString& effect)
{
    TAFont font;
    EffectFromString(*font.Effect(), effect);
    return font;
}

} // namespace

void LoadSheetPictures(MarqueeSheet& sheet, const TMarqueeOptions& options)
{
    sheet.topPicture = pictureAt(options.topPicture);
    sheet.bottomPicture = pictureAt(options.bottomPicture);
}

int MeasureMarquee(QList<TMarqueeItem>& groups, const TMarqueeOptions& options, MarqueeSheet& sheet)
{
    using namespace MarqueeLayout;
    const TAFont listFont = fontWithEffect(options.listEffect);
    const TAFont titleFont = fontWithEffect(options.titleEffect);
    const int available = std::max(sheet.width - sheet.sideMargin, 0);
    const bool pictures = options.showsPictures();

    for (TMarqueeItem& group : groups) {
        int columnWidth = 0;
        for (const QString& name : group.names)
            columnWidth = std::max(columnWidth, listFont.MeasureWidth(name, options.listFont));
        // The first photo stands for the shape of all of them.
        QSize photo = PhotoSize({});
        if (pictures && !group.images.isEmpty()) {
            photo = PhotoSizeOf(group.images.first());
            columnWidth = options.imageWidth != 0 ? options.imageWidth : std::max(columnWidth, photo.width());
            columnWidth = std::min(columnWidth, available);
        }
        const int names = int(group.names.size());
        group.columnWidth = columnWidth;
        group.cols = Columns(available, columnWidth, names, options.maxCols);
        group.rows = Rows(names, group.cols);

        group.titleHeight = titleFont.MeasureText(group.title, options.titleFont, sheet.width).height();
        if (names == 0) {
            group.rowHeight = group.titleHeight / 2;
        } else {
            group.rowHeight = listFont.MeasureHeight(group.names.first(), options.listFont);
            if (pictures)
                group.rowHeight = std::max(group.rowHeight,
                                           int(qint64(columnWidth) * photo.height() / photo.width()));
        }
    }

    sheet.topHeight = StretchedHeight(sheet.topPicture, sheet.width);
    sheet.bottomHeight = StretchedHeight(sheet.bottomPicture, sheet.width);
    int total = sheet.topHeight + sheet.bottomHeight;
    for (const TMarqueeItem& group : groups)
        total += group.titleHeight + group.rowHeight * group.rows;
    return total;
}
