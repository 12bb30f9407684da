/*
 * A slider whose position, an integer in [Min, Max], and thumb offset are kept in step in two
 * directions: UpdateThumb places the thumb from the position, and MoveThumbTo takes the position
 * from a point. A left press on the thumb starts a drag that mouse moves continue until release; a
 * press elsewhere in the control makes the thumb jump there. Pictures are loaded in the current
 * hue and reloaded from their stored names when the hue changes. A loaded thumb picture's size
 * replaces the default 10 × 20. Each Paint recentres the thumb across the track and draws the
 * chosen track style under it.
 */
#include "graphics/GDICtrlsTrackBar.h"

#include "graphics/GDIColor.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

TATrackBar::TATrackBar(QWidget* parent) : TAPictureControl(parent)
{
    SetCursor(crHandPoint);
    resize(80, 20);
}

void TATrackBar::SetVertical(bool value)
{
    if (m_vertical == value)
        return;
    m_vertical = value;
    UpdateThumb();
}

void TATrackBar::SetMin(int value)
{
    // Refusing a Min above Max keeps Min ≤ Max; the current position is left as it is, not clamped
    // into the new range.
    if (value > m_max || value == m_min)
        return;
    m_min = value;
    UpdateThumb();
}

void TATrackBar::SetMax(int value)
{
    if (value < m_min || value == m_max)
        return;
    m_max = value;
    UpdateThumb();
}

void TATrackBar::SetPosition(int value)
{
    // The test is on the raw value, so any value other than the current one, even one that clamps
    // back to it, stores again and emits changed.
    if (value == m_position)
        return;
    m_position = std::clamp(value, m_min, m_max);
    UpdateThumb();
    emit changed();
}

void TATrackBar::SetTrackStyle(int value)
{
    m_trackStyle = value;
    update();
}

void TATrackBar::SetTrackHeight(int value)
{
    m_trackHeight = value;
    update();
}

void TATrackBar::takeThumbSize()
{
    // A null picture, such as one from a missing file, leaves the previous thumb size in place.
    if (!m_thumb.isNull()) {
        m_thumbWidth = m_thumb.width();
        m_thumbHeight = m_thumb.height();
    }
}

void TATrackBar::SetTrackPicture(const QString& file)
{
    m_trackName = file;
    // In the hue already set: a skin sets the hue before or after the pictures.
    m_track = LoadPicture(file, Hue());
    update();
}

void TATrackBar::SetThumbPicture(const QString& file)
{
    m_thumbName = file;
    m_thumb = LoadPicture(file, Hue());
    takeThumbSize();
    UpdateThumb();
}

void TATrackBar::SetHue(quint8 hue)
{
    // The same hue skips the reload; a new one reloads both pictures from their stored names.
    if (hue == Hue())
        return;
    StoreHue(hue);
    m_track = LoadPicture(m_trackName, hue);
    m_thumb = LoadPicture(m_thumbName, hue);
    takeThumbSize();
    UpdateThumb();
}

void TATrackBar::UpdateThumb()
{
    // Min not below Max: the thumb stays where it is.
    if (m_min < m_max) {
        // Vertical puts Max at the top. For example, height 100, thumb 20, range 0..100 and
        // position 25 give a top of 80 / 100 × 75 = 60. Horizontal: width 80, thumb 10, position
        // 50 give a left of 70 / 100 × 50 = 35.
        const double span = m_max - m_min;
        if (m_vertical)
            m_thumbTop = int(std::lrint((height() - m_thumbHeight) / span * (m_max - m_position)));
        else
            m_thumbLeft = int(std::lrint((width() - m_thumbWidth) / span * (m_position - m_min)));
    }
    update();
}

void TATrackBar::MoveThumbTo(int x, int y)
{
    // With no range or no room to move, the thumb rests at the start and the position
    // at the range's start: nothing to divide by.
    const double span = m_max - m_min;
    if (m_vertical) {
        // The thumb's centre follows the pointer, clamped to [0, room]; vertical reads positions
        // from the top down from Max.
        const int room = height() - m_thumbHeight;
        m_thumbTop = std::clamp(y - m_thumbHeight / 2, 0, std::max(room, 0));
        if (span <= 0 || room <= 0)
            SetPosition(m_max);
        else
            SetPosition(m_max - int(std::lrint(m_thumbTop / (room / span))));
    } else {
        // For example, width 80, thumb 10 and x 40 give a left of 35 and a room of 70, so with
        // range 0..100 the position is lrint(35 / 0.7) = 50.
        const int room = width() - m_thumbWidth;
        m_thumbLeft = std::clamp(x - m_thumbWidth / 2, 0, std::max(room, 0));
        if (span <= 0 || room <= 0)
            SetPosition(m_min);
        else
            SetPosition(m_min + int(std::lrint(m_thumbLeft / (room / span))));
    }
    // Repaints even when SetPosition did nothing, because the thumb may have moved within one
    // position step.
    update();
}

void TATrackBar::mousePressEvent(QMouseEvent* event)
{
    // Only a left press on an enabled control acts.
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    const QPoint p = event->position().toPoint();
    // A press on the thumb starts a drag without moving it; a press elsewhere jumps the thumb so
    // its centre is under the pointer.
    if (QRect(m_thumbLeft, m_thumbTop, m_thumbWidth, m_thumbHeight).contains(p))
        m_dragging = true;
    else if (rect().contains(p))
        MoveThumbTo(p.x(), p.y());
}

void TATrackBar::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    // While dragging, moves outside the control are ignored, so the thumb stays at the last point
    // inside.
    if (m_dragging && isEnabled() && rect().contains(p))
        MoveThumbTo(p.x(), p.y());
}

void TATrackBar::mouseReleaseEvent(QMouseEvent*)
{
    // A release of any button ends the drag.
    m_dragging = false;
}

void TATrackBar::resizeEvent(QResizeEvent* event)
{
    TAPictureControl::resizeEvent(event);
    // Thumb offsets depend on the control's size, so they are recomputed after every resize.
    UpdateThumb();
}

void TATrackBar::Paint(QPainter& painter)
{
    if (isVisible() && UserVisible()) {
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!m_track.isNull())
            painter.drawImage(rect(), m_track);
        if (m_vertical) {
            // Paint overwrites the cross-axis offset each time, centring the thumb across the
            // track.
            m_thumbLeft = (width() - m_thumbWidth) / 2;
        } else {
            const int bandTop = (height() - m_trackHeight) / 2;
            if (m_trackStyle == 1) {
                for (int i = 1; i <= 10; ++i) {
                    // Ticks sit at each tenth of the width, e.g. 8, 16, …, 80 for width 80; ticks
                    // at or left of the thumb's left edge draw at 50%, those ahead of it at 20%.
                    const int x = i * (width() / 10);
                    painter.setPen(ColorFromPercent(m_thumbLeft < x ? 20 : 50, MakeTColor(255, 255, 255)));
                    painter.drawLine(x, bandTop, x, bandTop + m_trackHeight - 2);
                }
            } else if (m_trackStyle == 2 && isEnabled() && width() > 0) {
                const QColor peak = ColorFromPercent(EndAlpha(), FillColor());
                const QColor ends =
                    ColorFromPercent(m_thumbLeft % 30 == 0 ? EndAlpha() : StratAlpha(), FillColor());
                // The gradient peaks at the thumb's left edge as a fraction of the width: 35 / 80
                // = 0.4375.
                const double focus = std::clamp(double(m_thumbLeft) / width(), 0.0, 1.0);
                QLinearGradient g(0, 0, width(), 0);
                g.setColorAt(0, ends);
                g.setColorAt(focus, peak);
                g.setColorAt(1, ends);
                painter.fillRect(QRect(0, bandTop, width(), m_trackHeight), g);
            }
            m_thumbTop = (height() - m_thumbHeight) / 2;
        }
        if (!m_thumb.isNull())
            painter.drawImage(QRect(m_thumbLeft, m_thumbTop, m_thumbWidth, m_thumbHeight), m_thumb);
        painter.restore();
    }
    TAPictureControl::Paint(painter);
}
