/*
 * Sizes, places and paints a tooltip-style balloon. setContent stores the texts and sizes the
 * window from contentSize plus the tail's height. It must run before pointAt, which uses that size
 * to choose the tail's side, the window position and the tail's x. paintEvent draws the box and
 * tail as one outline from m_tailUp and m_tailX, then lays out icon, title and text inside
 * boxRect.
 */
#include "access/Balloon.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int TailHeight = 12;
constexpr int TailHalfWidth = 9;
constexpr int Radius = 8;
constexpr int Padding = 12;
constexpr int IconSize = 20;
constexpr int MaxTextWidth = 320;

QFont titleFont(const QFont& base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}

QStyle::StandardPixmap standardIcon(Balloon::Icon icon)
{
    switch (icon) {
    case Balloon::Warning: return QStyle::SP_MessageBoxWarning;
    case Balloon::Error: return QStyle::SP_MessageBoxCritical;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

} // namespace

// The ToolTip flag together with WindowDoesNotAcceptFocus and WA_ShowWithoutActivating lets the
// balloon appear without taking activation from the window being typed into.
Balloon::Balloon()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                           | Qt::WindowDoesNotAcceptFocus)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    // A translucent background leaves the area outside the rounded outline see-through.
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
}

void Balloon::setContent(Icon icon, const QString& title, const QString& text)
{
    m_icon = icon;
    m_title = title;
    m_text = text;
    resize(contentSize() + QSize(0, TailHeight));
    update();
}

int Balloon::titleHeight() const
{
    const int text = QFontMetrics(titleFont(font())).height();
    // The title row is as tall as the taller of the icon and the bold text; for example, a
    // 16-pixel line with an icon gives 20.
    return m_icon == NoIcon ? text : std::max(IconSize, text);
}

QSize Balloon::contentSize() const
{
    // Text wraps at 320 pixels; the 10000-pixel height only bounds the measuring rectangle.
    const QRect textBounds = QFontMetrics(font()).boundingRect(
        QRect(0, 0, MaxTextWidth, 10000), Qt::TextWordWrap, m_text);
    const int iconWidth = m_icon == NoIcon ? 0 : IconSize + 6;
    const int titleWidth = iconWidth + QFontMetrics(titleFont(font())).horizontalAdvance(m_title);
    // The content is at least 80 wide, plus 12 of padding on each side, so a short title gives
    // 104; the height adds a 6-pixel gap below the title.
    const int width = std::max({titleWidth, textBounds.width(), 80}) + 2 * Padding;
    const int height = titleHeight() + 6 + textBounds.height() + 2 * Padding;
    return {width, height};
}

QRect Balloon::boxRect() const
{
    return m_tailUp ? rect().adjusted(0, TailHeight, 0, 0) : rect().adjusted(0, 0, 0, -TailHeight);
}

void Balloon::pointAt(const QPoint& anchor)
{
    m_anchor = anchor;
    const QScreen* screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(anchor, size());

    // Below the anchor unless that runs off the screen and above does not.
    m_tailUp = anchor.y() + height() <= area.bottom() + 1 || anchor.y() - height() < area.top();
    // The tail sits near the box's left end and moves along it where the box meets the
    // screen's edge; the box itself stays on the screen.
    const int preferredLeft = anchor.x() - (Radius + TailHalfWidth + 8);
    // The right edge is applied first and the left edge last, so a window wider than the screen
    // starts at the screen's left.
    const int left = std::max(area.left(), std::min(preferredLeft, area.right() + 1 - width()));
    // The tail stays at least 17 pixels from each end, so its base lies on the straight edge;
    // unclamped it sits 25 pixels in from the left. The outer max covers windows narrower than 34.
    m_tailX = std::clamp(anchor.x() - left, Radius + TailHalfWidth,
                         std::max(Radius + TailHalfWidth, width() - Radius - TailHalfWidth));
    move(left, m_tailUp ? anchor.y() : anchor.y() - height());
    update();
}

void Balloon::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The half-pixel inset puts the 1-pixel pen on whole pixels.
    const QRectF box = QRectF(boxRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(box, Radius, Radius);
    QPainterPath tail;
    // The base is one pixel inside the box, so the union of box and tail leaves no seam.
    const qreal baseY = m_tailUp ? box.top() + 1 : box.bottom() - 1;
    const qreal tipY = m_tailUp ? 0.5 : height() - 0.5;
    tail.moveTo(m_tailX - TailHalfWidth, baseY);
    tail.lineTo(m_tailX, tipY);
    tail.lineTo(m_tailX + TailHalfWidth, baseY);
    tail.closeSubpath();
    path = path.united(tail);

    p.setPen(QPen(QColor(118, 118, 118), 1));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(path);

    const QRect content = boxRect().adjusted(Padding, Padding, -Padding, -Padding);
    const int head = titleHeight();
    int x = content.left();
    if (m_icon != NoIcon) {
        const QIcon icon = style()->standardIcon(standardIcon(m_icon));
        icon.paint(&p, QRect(x, content.top() + (head - IconSize) / 2, IconSize, IconSize));
        x += IconSize + 6;
    }
    p.setPen(Qt::black);
    p.setFont(titleFont(font()));
    p.drawText(QRect(x, content.top(), content.right() - x, head), Qt::AlignVCenter, m_title);
    p.setFont(font());
    // The text starts 6 pixels below the title row, matching the gap contentSize allows.
    p.drawText(content.adjusted(0, head + 6, 0, 0), Qt::TextWordWrap, m_text);
}
