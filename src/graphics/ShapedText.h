#pragma once

#include <QGlyphRun>
#include <QList>
#include <QPointF>
#include <QString>

class QFont;
class QPaintDevice;
class QPainter;

// One line of text shaped once, to be drawn many times (fill, shadow, outline stamps)
// with the pixels painter.drawText would give for the same line, font and origin.
class ShapedLine {
public:
    ShapedLine() = default;
    // Shaped for text laid out in `direction`, as a painter with that layout direction
    // would.
    ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device,
               Qt::LayoutDirection direction);

    Qt::LayoutDirection direction() const { return m_direction; }

    // Draws with the painter's pen, the line's baseline starting at `origin` (as text, if
    // the painter's layout direction is not the one shaped for, or the font is underlined
    // or struck out).
    void draw(QPainter& painter, const QPointF& origin) const;

private:
    QString m_text;
    Qt::LayoutDirection m_direction = Qt::LayoutDirectionAuto;
    bool m_asText = false;
    QList<QGlyphRun> m_runs;   // positions relative to the start of the baseline
};
