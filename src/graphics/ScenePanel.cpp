#include "graphics/ScenePanel.h"

#include "graphics/GDIColor.h"

#include <QPainter>
#include <QPaintEvent>

TPanel::TPanel(QWidget* parent)
    : QWidget(parent)
{
    // The whole surface is painted here: no system background to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor value)
{
    if (value == m_color)
        return;
    m_color = value;
    update();
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), ColorFromPercent(100, m_color));
}
