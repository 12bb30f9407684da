/*
 * Holds the settings of a marquee border and paints it. The setters clamp values before passing
 * them to store, and Assign copies all lace fields from another lace. Marquee::DrawLace draws the
 * four sides as dashed lines whose pen brush is a repeating begin–end–begin gradient, and shifts
 * each dash offset by a phase; opposite sides take opposite signs of the phase, so changing it
 * moves the dashes round the border.
 */
#include "graphics/MarqueeLace.h"

#include "graphics/GDIColor.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

void TMarqueeLace::SetWidth(int value)
{
    store(m_width, std::clamp(value, 1, kMaxWidth));
}

void TMarqueeLace::SetAlpha(int value)
{
    store(m_alpha, std::clamp(value, 0, 255));
}

void TMarqueeLace::SetGraduaWidth(int value)
{
    store(m_graduaWidth, std::clamp(value, 0, 255));
}

void TMarqueeLace::Assign(const QObject* source)
{
    // The base copy runs first, so its state is taken even when the source is not a lace or is
    // this object.
    TNotifyClass::Assign(source);
    const auto* s = qobject_cast<const TMarqueeLace*>(source);
    if (!s || s == this)
        return;
    m_laceStyle = s->m_laceStyle;
    m_width = s->m_width;
    m_beginColor = s->m_beginColor;
    m_endColor = s->m_endColor;
    m_alpha = s->m_alpha;
    m_gradualMode = s->m_gradualMode;
    m_graduaWidth = s->m_graduaWidth;
}

namespace Marquee {

QList<qreal> DashPattern(TLaceStyle style)
{
    switch (style) {
    case lsNone: return {};
    // QPen reads dash entries in pen widths: with width 4, lsStyle1 gives 20-pixel dashes and
    // 4-pixel gaps.
    case lsStyle1: return {5, 1};
    case lsStyle2: return {3, 0.5, 3, 3};
    case lsStyle3: return {2, 0.5, 2, 0.5, 2, 2};
    case lsStyle4: return {1, 1};
    case lsStyle5: return {0.5, 1, 1.5, 1, 5, 2};
    case lsStyle6: return {1, 1, 5, 1, 1, 2};
    case lsStyle7: return {0.5, 1, 0.5, 1, 5, 1};
    }
    return {};
}

namespace {

// A gradient cycle `length` long and `w` thick, begin → end → begin, repeating along
// the line; `vertical` turns it for the left and right lines.
QBrush laceBrush(const TMarqueeLace& lace, bool vertical)
{
    // A gradual width of 0 still gives a 1-pixel cycle, so the gradient never has zero length.
    const qreal length = std::max(lace.GraduaWidth(), 1);
    const qreal w = lace.Width();
    QPointF from(0, 0), to;
    switch (lace.GradualMode()) {
    case gmHorizontal: to = QPointF(length, 0); break;
    case gmVertical: to = QPointF(0, w); break;
    case gmLeftDiagonal: to = QPointF(length, w); break;
    case gmRightDiagonal: from = QPointF(length, 0); to = QPointF(0, w); break;
    }
    if (vertical) {
        // Swapping coordinates mirrors the gradient across the diagonal, so the along-line
        // direction becomes y on the left and right sides.
        from = QPointF(from.y(), from.x());
        to = QPointF(to.y(), to.x());
    }
    QLinearGradient gradient(from, to);
    const QColor begin = ColorFromPercent(lace.Alpha(), lace.BeginColor());
    gradient.setColorAt(0, begin);
    gradient.setColorAt(0.5, ColorFromPercent(lace.Alpha(), lace.EndColor()));
    gradient.setColorAt(1, begin);
    // RepeatSpread tiles the cycle over the whole line instead of holding the end colour.
    gradient.setSpread(QGradient::RepeatSpread);
    return QBrush(gradient);
}

qreal wrapped(qreal offset, const QList<qreal>& pattern)
{
    qreal period = 0;
    for (qreal v : pattern)
        period += v;
    if (period <= 0)
        return 0;
    // fmod keeps the sign, so negatives are moved up by a period: period 6 and offset -8 give -2,
    // then 4.
    offset = std::fmod(offset, period);
    return offset < 0 ? offset + period : offset;
}

} // namespace

void DrawLace(QPainter& painter, const TMarqueeLace& lace, const QRectF& rect, qreal phase)
{
    const QList<qreal> pattern = DashPattern(lace.LaceStyle());
    if (pattern.isEmpty())
        return;
    const qreal w = lace.Width();
    const qreal left = rect.left(), top = rect.top(), right = rect.right(), bottom = rect.bottom();

    auto line = [&](QPointF a, QPointF b, bool vertical, qreal offset) {
        QPen pen(laceBrush(lace, vertical), w, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setDashPattern(pattern);
        pen.setDashOffset(wrapped(offset, pattern));
        painter.setPen(pen);
        painter.drawLine(a, b);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Each line is inset by half the pen width so the whole stroke lies inside the rectangle.
    line({left, top + w / 2}, {right, top + w / 2}, false, -phase);
    line({left, bottom - w / 2}, {right, bottom - w / 2}, false, phase);
    line({left + w / 2, top}, {left + w / 2, bottom}, true, phase);
    line({right - w / 2, top}, {right - w / 2, bottom}, true, -phase);
    painter.restore();
}

} // namespace Marquee
