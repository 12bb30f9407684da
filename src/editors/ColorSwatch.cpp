/*
 * A framed field painted with its TColor inside the frame, or with the disabled window colour when
 * the widget is disabled. A left click opens chooseColor; on confirm it stores the colour,
 * repaints and emits ColorChanged.
 */
#include "editors/ColorSwatch.h"

#include "editors/EditorPickers.h"

#include <QMouseEvent>
#include <QPainter>

TColorSwatch::TColorSwatch(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(40, 20);
    setCursor(Qt::PointingHandCursor);
}

void TColorSwatch::SetColor(TColor color)
{
    // An unchanged colour skips the repaint.
    if (m_color == color)
        return;
    m_color = color;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const QColor fill = isEnabled() ? toQColor(m_color) : palette().color(QPalette::Disabled, QPalette::Window);
    painter.fillRect(contentsRect().adjusted(1, 1, -1, -1), fill);
}

void TColorSwatch::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QFrame::mousePressEvent(event);
        return;
    }
    TColor chosen = m_color;
    // A cancel leaves the colour as it was and emits nothing.
    if (!chooseColor(this, chosen))
        return;
    m_color = chosen;
    update();
    emit ColorChanged(chosen);
}
