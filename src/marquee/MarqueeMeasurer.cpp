/*
 * Measures the credit groups in resumable steps. The constructor sizes the top and bottom pictures
 * and starts the total with them. measure then walks the groups a name at a time, and once a
 * group's last name is measured finishGroup sets its column width, grid, heights and overflow. The
 * current group, next name, widest name so far, sample photo size and running total live in the
 * measurer, so calls split by a deadline resume where they stopped.
 */
#include "marquee/MarqueeMeasurer.h"

#include <algorithm>
#include <cmath>

namespace {

// How far `painted` reaches above or below `area`, rounded up, plus a pixel of
// anti-aliasing.
int reachBeyond(const QRectF& painted, const QRectF& area)
{
    // An empty rectangle means nothing was painted, so there is no extra reach and no
    // anti-aliasing pixel.
    if (painted.isEmpty())
        return 0;
    // Only overhang counts; for example, a painted top of -2.3 against an area top of 0 gives
    // ceil(2.3) + 1 = 4.
    const qreal beyond = std::max({area.top() - painted.top(), painted.bottom() - area.bottom(), 0.0});
    return int(std::ceil(beyond)) + 1;
}

} // namespace

MarqueeMeasurer::MarqueeMeasurer(QList<TMarqueeItem>& groups, const TMarqueeOptions& options,
                                 MarqueeSheet& sheet)
    : m_groups(groups), m_options(options), m_sheet(sheet),
      m_titleFont(MarqueeTitleFont(options)), m_listFont(MarqueeListFont(options)),
      m_available(std::max(sheet.width - sheet.sideMargin, 0)), m_pictures(options.showsPictures())
{
    // The pictures are stretched to the full window width, not the width less the side margin.
    m_sheet.topHeight = MarqueeLayout::StretchedHeight(m_sheet.topPicture, m_sheet.width);
    m_sheet.bottomHeight = MarqueeLayout::StretchedHeight(m_sheet.bottomPicture, m_sheet.width);
    m_total = m_sheet.topHeight + m_sheet.bottomHeight;
}

bool MarqueeMeasurer::measure(QDeadlineTimer deadline)
{
    while (!done()) {
        TMarqueeItem& group = m_groups[m_group];
        // A group is started only once; a call resumed after a deadline carries on from m_name.
        if (m_name < 0)
            startGroup(group);
        while (m_name < group.names.size()) {
            const int width = m_listFont.MeasureWidth(group.names[m_name], m_options.listFont);
            if (width > m_widest) {
                m_widest = width;
                m_widestIndex = m_name;
            }
            // At least one name a call, so that every slice gets somewhere.
            if (++m_name < group.names.size() && deadline.hasExpired())
                return false;
        }
        finishGroup(group);
        m_total += group.titleHeight + group.rowHeight * group.rows;
        ++m_group;
        m_name = -1;
    }
    return true;
}

void MarqueeMeasurer::startGroup(const TMarqueeItem& group)
{
    m_name = 0;
    m_widest = 0;
    m_widestIndex = 0;
    // The first photo stands for the shape of all of them.
    m_photo = MarqueeLayout::PhotoSize({});
    if (m_pictures && !group.images.isEmpty())
        m_photo = MarqueeLayout::PhotoSizeOf(group.images.first());
}

void MarqueeMeasurer::finishGroup(TMarqueeItem& group)
{
    using namespace MarqueeLayout;
    int columnWidth = m_widest;
    if (m_pictures && !group.images.isEmpty()) {
        // In picture mode the column is the configured photo width, or else the wider of the
        // widest name and the first photo. In both cases it is capped to the available width.
        columnWidth = m_options.imageWidth != 0 ? m_options.imageWidth : std::max(columnWidth, m_photo.width());
        columnWidth = std::min(columnWidth, m_available);
    }
    const int names = int(group.names.size());
    group.columnWidth = columnWidth;
    group.cols = Columns(m_available, columnWidth, names, m_options.maxCols);
    group.rows = Rows(names, group.cols);

    group.titleHeight = m_titleFont.MeasureText(group.title, m_options.titleFont, m_sheet.width).height();
    if (names == 0) {
        // An empty group still takes half a title band below its title.
        group.rowHeight = group.titleHeight / 2;
    } else {
        group.rowHeight = m_listFont.MeasureHeight(group.names.first(), m_options.listFont);
        if (m_pictures)
            group.rowHeight = std::max(group.rowHeight,
                                       int(qint64(columnWidth) * m_photo.height() / m_photo.width()));
    }

    // Effects (shadows, rotation, mirrors) may paint text beyond its band or cell; the
    // widest name reaches furthest. Painting a part of the list takes this much more.
    const QRectF band(0, 0, m_sheet.width, group.titleHeight);
    group.overflow = reachBeyond(
        m_titleFont.PaintedBounds(group.title, m_options.titleFont, band.x(), band.y(), band.width(),
                                  band.height()),
        band);
    if (names > 0) {
        // This matches the painter's cell width: the width less both side margins, split over the
        // columns.
        const QRectF cell(0, 0, qreal(m_sheet.width - 2 * m_sheet.sideMargin) / group.cols, group.rowHeight);
        const QRectF painted = m_listFont.PaintedBounds(group.names[m_widestIndex], m_options.listFont,
                                                        cell.x(), cell.y(), cell.width(), cell.height());
        group.overflow = std::max(group.overflow, reachBeyond(painted, cell));
    }
}
