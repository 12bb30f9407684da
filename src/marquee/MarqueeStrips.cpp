/*
 * Caches the content as 256-row strips in a map keyed by strip index. draw works out which strips
 * cover the visible rows, drops those more than one strip away, and paints missing ones through
 * the stored callback. reset must come first, since width 0 leaves every strip null.
 */
#include "marquee/MarqueeStrips.h"

#include <QPainter>

#include <new>

void MarqueeStrips::reset(int width, int inkedTop, int inkedBottom, Painter paint)
{
    m_strips.clear();
    m_width = width;
    m_inkedTop = inkedTop;
    m_inkedBottom = inkedBottom;
    m_paint = std::move(paint);
}

void MarqueeStrips::clear()
{
    m_strips.clear();
}

qint64 MarqueeStrips::bytes() const
{
    qint64 total = 0;
    for (const auto& [index, image] : m_strips)
        total += image.sizeInBytes();
    return total;
}

const QImage& MarqueeStrips::strip(int index)
{
    if (auto found = m_strips.find(index); found != m_strips.end())
        return found->second;
    // Strip 3, for example, covers content rows 768 up to 1024.
    const int top = index * kStripHeight;
    const int bottom = top + kStripHeight;
    QImage image;
    // Strips wholly outside the inked rows are cached as null images, so blank space costs no
    // pixels.
    if (m_width > 0 && m_paint && bottom > m_inkedTop && top < m_inkedBottom) {
        image = QImage(m_width, kStripHeight, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull())
            throw std::bad_alloc();
        image.fill(Qt::transparent);
        QPainter painter(&image);
        // Shifts content coordinates so that content row `top` lands on the strip's row 0.
        painter.translate(0, -top);
        m_paint(painter, top, bottom);
    }
    return m_strips.emplace(index, std::move(image)).first->second;
}

void MarqueeStrips::draw(QPainter& painter, int pos, int height)
{
    if (height <= 0)
        return;
    // For example, pos 300 and height 600 give strips 300 / 256 = 1 through 899 / 256 = 3.
    const int first = std::max(pos, 0) / kStripHeight;
    const int last = (std::max(pos, 0) + height - 1) / kStripHeight;
    // Keep one strip either side for the next frames; the rest has scrolled away.
    std::erase_if(m_strips, [&](const auto& entry) { return entry.first < first - 1 || entry.first > last + 1; });
    for (int index = first; index <= last; ++index) {
        const QImage& image = strip(index);
        if (!image.isNull())
            painter.drawImage(QPoint(0, index * kStripHeight - pos), image);
    }
}
