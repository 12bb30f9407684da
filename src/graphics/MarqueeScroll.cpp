#include "graphics/MarqueeScroll.h"

#include <algorithm>
#include <cmath>

namespace Marquee {

StripGeometry MakeStripGeometry(TRollMode mode, QSize control, int border, QSize measured)
{
    StripGeometry g;
    g.horizontal = IsHorizontalRoll(mode);
    g.visibleWidth = std::max(control.width() - 2 * border, 1);
    g.visibleHeight = std::max(control.height() - 2 * border, 1);
    // The text area spans the whole view across the direction of travel, so nothing of
    // it is cut; the view is copied to the inside of the border.
    if (g.horizontal) {
        g.textWidth = std::max(measured.width(), 1);
        g.textHeight = g.visibleHeight;
        g.textRect = QRect(g.visibleWidth, 0, g.textWidth, g.visibleHeight);
        g.stripSize = QSize(g.textWidth + 2 * g.visibleWidth, g.visibleHeight);
    } else {
        g.textWidth = g.visibleWidth;
        g.textHeight = std::max(measured.height(), 1);
        g.textRect = QRect(0, g.visibleHeight, g.visibleWidth, g.textHeight);
        g.stripSize = QSize(g.visibleWidth, g.textHeight + 2 * g.visibleHeight);
    }
    return g;
}

std::pair<int, int> InkSpan(const QImage& strip, bool horizontal)
{
    const int length = horizontal ? strip.width() : strip.height();
    int first = length;
    int end = 0;
    for (int y = 0; y < strip.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(strip.constScanLine(y));
        if (horizontal) {
            // Only what lies outside the span found so far needs looking at.
            for (int x = 0; x < first; ++x)
                if (qAlpha(line[x])) {
                    first = x;
                    break;
                }
            for (int x = strip.width() - 1; x >= std::max(end, first); --x)
                if (qAlpha(line[x])) {
                    end = x + 1;
                    break;
                }
        } else {
            for (int x = 0; x < strip.width(); ++x)
                if (qAlpha(line[x])) {
                    first = std::min(first, y);
                    end = y + 1;
                    break;
                }
        }
    }
    return first < end ? std::make_pair(first, end) : std::make_pair(0, 0);
}

int MaxStep(TRollMode mode, QSize control)
{
    switch (mode) {
    case rdShiftLeft: return std::max(control.width(), 1);
    case rdShiftUpward:
    case rdSubPageUpward: return std::max(control.height(), 1);
    case rdSubPageLeft: return 20;
    case rdLeftRight:
    case rdUpDown: return 255;
    }
    return 1;
}

void Scroller::Prepare(const StripGeometry& geometry, TRollMode mode, bool resetPending,
                       qint64 nowMs)
{
    const QSize textSize(geometry.textWidth, geometry.textHeight);
    const bool bounce = mode == rdLeftRight || mode == rdUpDown;
    if (bounce || (resetPending && textSize != m_textSize))
        m_offset = geometry.visibleLength();
    m_geometry = geometry;
    m_textSize = textSize;
    m_nextStop = geometry.visibleLength();
    m_pausing = false;
    m_pauseStart = nowMs;
    m_bounceBack = false;
}

bool Scroller::pauseOver(int pageIntervalSeconds, qint64 nowMs)
{
    // Whole seconds, as the interval is set.
    return (nowMs - m_pauseStart) / 1000 >= pageIntervalSeconds;
}

void Scroller::pause(qint64 nowMs)
{
    m_pauseStart = nowMs;
    m_pausing = true;
}

void Scroller::Advance(TRollMode mode, int step, bool verticalText, int pageIntervalSeconds,
                       qint64 nowMs)
{
    const int view = m_geometry.visibleLength();
    const int text = m_geometry.textLength();
    switch (mode) {
    case rdShiftLeft:
    case rdShiftUpward:
        m_offset += step;
        if (m_offset >= text + view)
            m_offset = 0;   // the text re-enters from the far side
        return;

    case rdSubPageLeft:
    case rdSubPageUpward: {
        if (m_pausing) {
            if (pauseOver(pageIntervalSeconds, nowMs))
                m_pausing = false;
            return;
        }
        // Text that flows along the travel direction moves faster.
        const bool flowsAlong = (mode == rdSubPageLeft) != verticalText;
        const int pagesEnd = text + int(std::lrint(0.6 * view));
        int target = m_offset + (flowsAlong ? 5 * step : step);
        // Land on the page stop itself, so every page shows exactly one view of text.
        if (m_nextStop >= m_offset && m_offset < pagesEnd)
            target = std::min(target, m_nextStop);
        m_offset = target;
        if (m_offset >= text + view) {
            m_offset = 0;
            m_nextStop = view;
        } else if (m_offset >= m_nextStop && m_offset < pagesEnd) {
            m_nextStop += view;
            pause(nowMs);
        }
        return;
    }

    case rdLeftRight:
    case rdUpDown: {
        if (m_pausing) {
            if (pauseOver(pageIntervalSeconds, nowMs))
                m_pausing = false;
            return;
        }
        m_offset += m_bounceBack ? -step : step;
        const int lo = std::min(text, view);
        const int hi = std::max(text, view);
        if (m_offset < lo || m_offset > hi) {
            // Turn at the end itself: a long step must not carry the text past it.
            m_offset = std::clamp(m_offset, lo, hi);
            m_bounceBack = !m_bounceBack;
            pause(nowMs);
        }
        return;
    }
    }
}

} // namespace Marquee
