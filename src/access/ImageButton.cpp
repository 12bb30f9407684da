/*
 * Paints a button only from three pictures, chosen by its pressed and hover state. The enter and
 * leave events track hover and ask for a repaint, and each paint stretches the current picture
 * over the whole button rect.
 */
#include "access/ImageButton.h"

#include <QPainter>

ImageButton::ImageButton(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
}

void ImageButton::setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& pressed)
{
    m_normal = normal;
    m_hover = hover;
    m_pressed = pressed;
    update();
}

const QPixmap& ImageButton::currentPicture() const
{
    // Pressed wins over hover, so a button held down while under the mouse shows the pressed
    // picture.
    if (isDown())
        return m_pressed;
    return m_hovered ? m_hover : m_normal;
}

void ImageButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawPixmap(rect(), currentPicture());
}

void ImageButton::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ImageButton::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}
