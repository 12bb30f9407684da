/*
 * A skinned button that keeps an Up, Down or Disabled state from mouse and enabled changes and
 * paints the picture for its current look with a centred caption on top. Each picture setter
 * stores the file name and loads the image with the current hue, and SetHue reloads all three from
 * the stored names, so the held images always match Hue(). A left press moves Up to Down, and a
 * release inside the button calls Click, which brings the button up before clicked() fires. Paint
 * picks the normal, down or hot picture from the state and MouseInside, and the base Paint runs
 * last so the design markers land on top.
 */
#include "graphics/GDICtrlsButton.h"

#include "graphics/GDIFont.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include <cmath>

TAButton::TAButton(QWidget* parent) : TAPictureControl(parent)
{
    // The default size is 23 by 23 pixels.
    resize(23, 23);
}

void TAButton::SetCaptionText(const QString& text)
{
    m_caption = text;
    update();
}

void TAButton::SetNormalPicture(const QString& file)
{
    m_normalName = file;
    m_normal = LoadPicture(file, Hue());
    update();
}

void TAButton::SetDownPicture(const QString& file)
{
    m_downName = file;
    m_down = LoadPicture(file, Hue());
    update();
}

void TAButton::SetHotPicture(const QString& file)
{
    m_hotName = file;
    m_hot = LoadPicture(file, Hue());
    update();
}

void TAButton::SetNormalRect(const TPictureRect& r)
{
    m_normalRect = r;
    update();
}

void TAButton::SetDownRect(const TPictureRect& r)
{
    m_downRect = r;
    update();
}

void TAButton::SetHotRect(const TPictureRect& r)
{
    m_hotRect = r;
    update();
}

void TAButton::SetStretchPicture(bool value)
{
    if (m_stretchPicture == value)
        return;
    m_stretchPicture = value;
    update();
}

void TAButton::SetHue(quint8 hue)
{
    // An unchanged hue returns early, so the three pictures are not loaded again.
    if (hue == Hue())
        return;
    StoreHue(hue);
    // Reloading from the stored names recolours every picture with the new hue, including ones set
    // before the hue changed.
    m_normal = LoadPicture(m_normalName, hue);
    m_down = LoadPicture(m_downName, hue);
    m_hot = LoadPicture(m_hotName, hue);
    update();
}

void TAButton::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    // With AutoRepaint off the state changes silently, and the new look shows only at the next
    // repaint that happens for another reason.
    if (m_autoRepaint)
        update();
}

void TAButton::Click()
{
    // The button comes up before clicked() fires, so handlers already see State::Up; a Click made
    // by code while Up leaves the state alone.
    if (m_state == State::Down)
        setState(State::Up);
    if (isVisible())
        emit clicked();
}

void TAButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_state == State::Up)
        setState(State::Down);
}

void TAButton::mouseReleaseEvent(QMouseEvent* event)
{
    // As the platform does: the click (released inside) comes before the mouse-up.
    if (event->button() == Qt::LeftButton && m_state == State::Down
        && rect().contains(event->position().toPoint()))
        Click();
    // After a click the state is already Up; this catches a release outside the button, which
    // cancels the press without a click.
    if (m_state == State::Down)
        setState(State::Up);
}

void TAButton::changeEvent(QEvent* event)
{
    // Disabling forces Disabled even from Down, and enabling always returns to Up.
    if (event->type() == QEvent::EnabledChange)
        setState(isEnabled() ? State::Up : State::Disabled);
    TAPictureControl::changeEvent(event);
}

void TAButton::Paint(QPainter& painter)
{
    if (isVisible() && UserVisible()) {
        FillBackground(painter);
        // The pressed look needs both Down and the mouse inside, so dragging out while the button
        // is held shows the normal picture.
        const bool pressed = m_state == State::Down && MouseInside();
        const QImage* picture = &m_normal;
        TPictureRect area = m_normalRect;
        if (pressed) {
            // An empty down or hot file name falls back to the normal picture, but the area still
            // comes from the down or hot rect.
            picture = m_downName.isEmpty() ? &m_normal : &m_down;
            area = m_downRect;
        } else if (MouseInside() && isEnabled()) {
            picture = m_hotName.isEmpty() ? &m_normal : &m_hot;
            area = m_hotRect;
        }
        if (!picture->isNull()) {
            painter.save();
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            if (!area.IsWhole()) {
                // Right and Bottom are exclusive, while corner-built QRects are inclusive, hence
                // the minus one: Left 0, Top 0, Right 23, Bottom 23 gives a 23 by 23 source.
                const QRect source(QPoint(area.Left, area.Top), QPoint(area.Right - 1, area.Bottom - 1));
                // Without stretching, the source area is drawn at its own size at the top-left
                // corner.
                const QRect target = m_stretchPicture ? rect() : QRect(QPoint(0, 0), source.size());
                painter.drawImage(target, *picture, source);
            } else {
                const QRect target = m_stretchPicture ? rect() : QRect(QPoint(0, 0), picture->size());
                painter.drawImage(target, *picture);
            }
            painter.restore();
        }

        // The caption at most 0.6 of the height, one pixel right and down when pressed.
        TFontData font = Font()->Data();
        // For example, at height 23 the limit is 13.8, so a 16-pixel font is drawn with Height
        // -14.
        if (Font()->PixelHeight() > 0.6 * height())
            font.Height = -int(std::lrint(0.6 * height()));
        if (!isEnabled()) {
            // A disabled button draws its caption in the palette's disabled text colour.
            const QColor grey = palette().color(QPalette::Disabled, QPalette::WindowText);
            font.Color = MakeTColor(quint8(grey.red()), quint8(grey.green()), quint8(grey.blue()));
        }
        TAFont caption;
        caption.SetAlignment(2);
        caption.SetLayout(1);
        // A pressed caption shifts by one pixel right and down; otherwise it stays in place.
        const int d = pressed ? 1 : 0;
        caption.DrawEffectText(painter, m_caption, font, d, d, width(), height());
    }
    // This runs even when the button is hidden, so the base can still add its design markers.
    TAPictureControl::Paint(painter);
}
