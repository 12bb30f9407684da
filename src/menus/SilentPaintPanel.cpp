/*
 * A sunken frame that paints a centred, word-wrapped caption over its own frame drawing.
 * PaintFailed swaps in a fixed error text.
 */
#include "menus/SilentPaintPanel.h"

#include <QPainter>

TSilentPaintPanel::TSilentPaintPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

void TSilentPaintPanel::SetCaption(const QString& caption)
{
    // An equal caption triggers no repaint.
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TSilentPaintPanel::PaintFailed()
{
    SetCaption(QStringLiteral("Invalid image"));
}

void TSilentPaintPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_caption.isEmpty())
        return;
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
}
