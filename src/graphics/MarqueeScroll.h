#pragma once

#include "graphics/MarqueeTypes.h"

#include <QImage>
#include <QRect>
#include <QSize>

#include <utility>

// Where the caption lies in the marquee's strip and how the visible window moves over
// it, free of any widget so every scroll mode can be stepped with a fake clock.
//
// The strip holds the text between two blank margins as long as the view, along the
// direction of travel: offset `visible` shows the text's start at the view's start,
// offset 0 shows nothing and lets the text enter from the far side.
namespace Marquee {

struct StripGeometry {
    bool horizontal = true;   // the text travels along x
    int visibleWidth = 0;     // the control less its border on both sides
    int visibleHeight = 0;
    int textWidth = 0;        // the text area in the strip
    int textHeight = 0;
    QRect textRect;           // where the caption is drawn in the strip
    QSize stripSize;

    // Along the direction of travel.
    int visibleLength() const { return horizontal ? visibleWidth : visibleHeight; }
    int textLength() const { return horizontal ? textWidth : textHeight; }
    int stripLength() const { return horizontal ? stripSize.width() : stripSize.height(); }
    // Across it.
    int crossLength() const { return horizontal ? stripSize.height() : stripSize.width(); }
};

// The strip for a caption that measures `measured` (its width for horizontal travel,
// its height for vertical travel is what counts).
StripGeometry MakeStripGeometry(TRollMode mode, QSize control, int border, QSize measured);

// The columns (horizontal) or rows of a strip image that hold any pixel not fully
// transparent: [first, end); {0, 0} when there is none. The image is 32-bit premultiplied.
std::pair<int, int> InkSpan(const QImage& strip, bool horizontal);

// The largest step (pixels per tick) a mode allows: rdShiftLeft the control's width,
// the upward modes its height, rdSubPageLeft 20, the bounce modes 255 (a byte).
int MaxStep(TRollMode mode, QSize control);

// The moving part: the window's offset into the strip and the page and bounce state.
class Scroller {
public:
    int Offset() const { return m_offset; }
    int NextStop() const { return m_nextStop; }
    bool BounceBack() const { return m_bounceBack; }
    bool Pausing() const { return m_pausing; }
    void SetOffset(int value) { m_offset = value; }

    // A freshly prepared strip. The window goes to the text's start in the bounce modes,
    // and in the others when `resetPending` and the text's size changed.
    void Prepare(const StripGeometry& geometry, TRollMode mode, bool resetPending, qint64 nowMs);
    // One tick. `verticalText`: the caption runs top to bottom (page modes move 5 steps a
    // tick when the text flows along the travel direction, 1 otherwise).
    void Advance(TRollMode mode, int step, bool verticalText, int pageIntervalSeconds,
                 qint64 nowMs);

private:
    bool pauseOver(int pageIntervalSeconds, qint64 nowMs);
    void pause(qint64 nowMs);

    StripGeometry m_geometry;
    QSize m_textSize;
    int m_offset = 0;
    int m_nextStop = 0;
    bool m_bounceBack = false;
    bool m_pausing = false;
    qint64 m_pauseStart = 0;
};

} // namespace Marquee
