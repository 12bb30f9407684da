/*
 * Draws one item of the program's picture menus. The item shows a bold caption, or a white line
 * when its caption is "-". While the mouse is over an enabled item, a hot picture is stretched
 * behind the caption. That picture is loaded from a skin file tinted by the hue, and reloaded when
 * the name or hue changes. A left press and release inside the item hides its parent menu (except
 * for a separator) and emits OnClick.
 */
#include "menus/Menubar.h"

#include "core/SysPublic.h"
#include "menus/SkinPicture.h"
#include "menus/pngMenu.h"

#include <QMouseEvent>
#include <QPainter>

TMenubar::TMenubar(QWidget* parent)
    : QWidget(parent)
{
    resize(DefaultWidth, DefaultHeight);
    // Only weight and size are the item's own; the face comes from the window.
    QFont captionFont;
    captionFont.setBold(true);
    // The font is set on the widget because DrawCaption paints with font(): 14 points on a 96-dpi
    // screen, 12 otherwise.
    captionFont.setPointSize(shellState().screenIs96Dpi ? 14 : 12);
    setFont(captionFont);
}

TMenubar::TMenubar(const QString& caption, QWidget* parent)
    : TMenubar(parent)
{
    m_caption = caption;
}

void TMenubar::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

bool TMenubar::IsSeparator() const
{
    return m_caption == QLatin1String("-");
}

void TMenubar::SetHotPicture(const QString& fileName)
{
    m_hotPictureName = fileName;
    // Reloads even for the same name, unlike SetHue, which returns early on an unchanged hue.
    loadHotPicture();
    update();
}

void TMenubar::SetHue(quint8 hue)
{
    if (hue == m_hue)
        return;
    m_hue = hue;
    loadHotPicture();
    update();
}

void TMenubar::loadHotPicture()
{
    m_hotPicture = LoadSkinPicture(m_hotPictureName, m_hue);
}

void TMenubar::Click()
{
    // A separator leaves its menu open but still emits OnClick.
    if (!IsSeparator() && parentWidget())
        parentWidget()->hide();
    emit OnClick();
}

void TMenubar::setMouseInside(bool inside)
{
    if (inside == m_mouseInside)
        return;
    m_mouseInside = inside;
    update();
}

QColor TMenubar::hotTextColor() const
{
    // The colour comes from a parent TPNGMenu only while the item is lit and enabled. Any other
    // parent, or an unlit item, draws black.
    if (m_mouseInside && isEnabled())
        if (const auto* menu = qobject_cast<const TPNGMenu*>(parentWidget()))
            return menu->FontColor();
    return Qt::black;
}

void TMenubar::DrawCaption(QPainter& painter)
{
    // The caption starts 20 pixels in and is clipped to the rest of the width, so long text is cut
    // off at the item's edge.
    const QRect area(20, 0, width() - 20, height());
    painter.save();
    painter.setClipRect(area);
    painter.setFont(font());
    QColor color = hotTextColor();
    if (!isEnabled())   // a command whose window is not there yet reads as greyed
        color = QColor(128, 128, 128);
    painter.setPen(color);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_caption);
    painter.restore();
}

void TMenubar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (IsSeparator()) {
        painter.setPen(QPen(Qt::white, 1));
        const int y = height() / 2;
        // Drawn at half height from x 1 to 10 pixels short of the right edge: at y 11 for a height
        // of 22.
        painter.drawLine(1, y, width() - 10, y);
        return;
    }
    if (m_mouseInside && isEnabled() && !m_hotPicture.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_hotPicture);
    }
    DrawCaption(painter);
}

void TMenubar::enterEvent(QEnterEvent*)
{
    setMouseInside(true);
}

void TMenubar::leaveEvent(QEvent*)
{
    setMouseInside(false);
}

void TMenubar::hideEvent(QHideEvent*)
{
    // Hidden with its menu, the item never sees the mouse leave; it must not come
    // back lit when the menu opens again.
    m_mouseInside = false;
    m_pressed = false;
}

void TMenubar::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms the click. Any other button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
}

void TMenubar::mouseReleaseEvent(QMouseEvent* event)
{
    // Releasing outside the item, or after a press of another button, does nothing, so dragging
    // off an item cancels its click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click)
        Click();
}
