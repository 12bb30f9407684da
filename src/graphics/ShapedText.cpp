#include "graphics/ShapedText.h"

#include <QFont>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

ShapedLine::ShapedLine(const QString& text, const QFont& font, const QPaintDevice* device,
                       Qt::LayoutDirection direction)
    : m_text(text), m_direction(direction)
{
    // Underlines and strike-outs drawn with glyph runs sit a little differently from
    // those of drawText: such lines stay text.
    m_asText = font.underline() || font.strikeOut();
    if (m_asText)
        return;
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return;
    }
    line.setLineWidth(1e6);
    line.setPosition(QPointF(0, 0));
    layout.endLayout();
    // Positions are in 64ths of a pixel, so moving them to the baseline is exact.
    const QPointF baseline(0, line.ascent());
    m_runs = layout.glyphRuns();
    for (QGlyphRun& run : m_runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions)
            p -= baseline;
        run.setPositions(positions);
    }
}

void ShapedLine::draw(QPainter& painter, const QPointF& origin) const
{
    if (m_asText || painter.layoutDirection() != m_direction) {
        painter.drawText(origin, m_text);
        return;
    }
    // Text drawing starts a line on a 64th of a pixel, rounded toward zero.
    const QPointF start(std::trunc(origin.x() * 64) / 64, origin.y());
    for (const QGlyphRun& run : m_runs)
        painter.drawGlyphRun(start, run);
}
