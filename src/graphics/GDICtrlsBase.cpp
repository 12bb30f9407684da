/*
 * Base widget of the scene controls. It keeps the shared appearance settings, repaints only when
 * one changes, and draws lock, hidden and outline markers in design mode. RenderToWindow paints
 * RenderTo into the overlay's frame and reports the region from FrameChange or the whole frame.
 * Moving, resizing, hiding or entering design mode discards the overlay, and ShowOverlay creates
 * it again.
 */
#include "graphics/GDICtrlsBase.h"

#include "core/AppFolders.h"
#include "graphics/GDIColor.h"
#include "graphics/GDIGradient.h"

#include <QEnterEvent>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace {

// The design markers, loaded once from the system media folder; a missing file leaves
// its marker out.
const QImage& systemPicture(const QString& name)
{
    // Null images are cached too, so a missing file is looked up only once.
    static QHash<QString, QImage> pictures;
    auto it = pictures.find(name);
    if (it == pictures.end())
        it = pictures.insert(name, QImage(appFolders().systemsFolder() + name));
    return *it;
}

Qt::CursorShape cursorShape(int cursor)
{
    switch (cursor) {
    case -21: return Qt::PointingHandCursor;   // crHandPoint
    case -4: return Qt::IBeamCursor;           // crIBeam
    case -3: return Qt::CrossCursor;           // crCross
    case -11: return Qt::WaitCursor;           // crHourGlass
    case -9: return Qt::SizeHorCursor;         // crSizeWE
    case -7: return Qt::SizeVerCursor;         // crSizeNS
    case -22: return Qt::SizeAllCursor;        // crSizeAll
    default: return Qt::ArrowCursor;
    }
}

} // namespace

TAGraphicControl::TAGraphicControl(QWidget* parent)
    : QWidget(parent), m_font(std::make_unique<TFont>())
{
    // Every font change is passed on to FontChanged.
    connect(m_font.get(), &TFont::changed, this, [this] { FontChanged(); });
}

TAGraphicControl::~TAGraphicControl() = default;

void TAGraphicControl::SetCursor(int value)
{
    m_cursor = value;
    // The code is stored even for crDefault; unsetting lets the parent's cursor show.
    if (value == crDefault)
        unsetCursor();
    else
        setCursor(cursorShape(value));
}

void TAGraphicControl::SetUserVisible(bool value)
{
    // Each setter returns early on an unchanged value so no repaint is scheduled.
    if (m_userVisible == value)
        return;
    m_userVisible = value;
    update();
}

void TAGraphicControl::SetVisibleCondition(Vcl::TVisibleCondition value)
{
    if (m_visibleCondition == value)
        return;
    m_visibleCondition = value;
    update();
}

void TAGraphicControl::SetAutoSize(bool value)
{
    if (m_autoSize == value)
        return;
    m_autoSize = value;
    AdjustSize();
}

void TAGraphicControl::SetLocked(bool value)
{
    if (m_locked == value)
        return;
    m_locked = value;
    update();
}

void TAGraphicControl::SetFillColor(TColor value)
{
    if (m_fillColor == value)
        return;
    m_fillColor = value;
    update();
}

void TAGraphicControl::SetStratAlpha(int value)
{
    // Only the low byte is kept, so 300 becomes 44; ColorFromPercent later treats anything above
    // 100 as 100.
    value &= 0xFF;
    if (m_stratAlpha == value)
        return;
    m_stratAlpha = value;
    update();
}

void TAGraphicControl::SetEndAlpha(int value)
{
    value &= 0xFF;
    if (m_endAlpha == value)
        return;
    m_endAlpha = value;
    update();
}

void TAGraphicControl::SetGradualStyle(Vcl::TGradualStyle value)
{
    if (m_gradualStyle == value)
        return;
    m_gradualStyle = value;
    update();
}

void TAGraphicControl::SetDesigning(bool value)
{
    if (m_designing == value)
        return;
    m_designing = value;
    // Entering design mode drops the overlay before the content change is reported.
    if (value)
        HideOverlay();
    ContentChanged();
}

void TAGraphicControl::Loaded()
{
    m_loading = false;
}

void TAGraphicControl::ContentChanged()
{
    update();
}

void TAGraphicControl::RenderToWindow()
{
    if (!m_overlay)
        return;
    // The painter's own scope ends painting before the frame is handed back.
    QImage& frame = m_overlay->BeginFrame(size());
    {
        QPainter painter(&frame);
        RenderTo(painter);
    }
    m_overlay->SetOpaqueArea(OpaqueArea());
    // A region from FrameChange marks only that part as changed; otherwise the whole frame counts.
    if (const std::optional<QRegion> changed = FrameChange())
        m_overlay->EndFrameChanged(*changed);
    else
        m_overlay->EndFrame();
}

std::optional<QRegion> TAGraphicControl::FrameChange()
{
    return std::nullopt;
}

void TAGraphicControl::RenderTo(QPainter&) {}

void TAGraphicControl::ShowOverlay()
{
    // Created on first use, then the current content is rendered at once.
    if (!m_overlay)
        m_overlay = CreateOverlay(this);
    RenderToWindow();
}

void TAGraphicControl::ClearArea(QImage& frame, const QRegion& area)
{
    // Transparent is all zero bytes in the frame's format: no painter needed.
    Q_ASSERT(frame.depth() == 32);
    for (const QRect& part : area) {
        const QRect r = part & frame.rect();
        // Rows are zeroed at 4 bytes a pixel: left 10 and width 5 clear bytes 40 to 59 of each
        // row.
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memset(frame.scanLine(y) + r.left() * 4, 0, size_t(r.width()) * 4);
    }
}

void TAGraphicControl::HideOverlay()
{
    m_overlay.reset();
}

void TAGraphicControl::FillBackground(QPainter& painter) const
{
    // Both opacities at 0 would draw nothing.
    if (m_stratAlpha == 0 && m_endAlpha == 0)
        return;
    FillGradientRect(painter, QRectF(0, 0, width(), height()),
                     ColorFromPercent(m_stratAlpha, m_fillColor),
                     ColorFromPercent(m_endAlpha, m_fillColor), m_gradualStyle);
}

void TAGraphicControl::Paint(QPainter& painter)
{
    if (m_designing)
        drawDesignMarkers(painter);
}

void TAGraphicControl::drawDesignMarkers(QPainter& painter) const
{
    painter.save();
    // Markers go in widget pixels whatever transform the caller set.
    painter.resetTransform();
    const QImage& lock = systemPicture(QStringLiteral("lock.png"));
    if (m_locked && !lock.isNull())
        painter.drawImage(1, 1, lock);
    const QImage& hide = systemPicture(QStringLiteral("Hide.png"));
    // The hidden marker moves to x 34 when the lock marker takes x 1.
    if (!m_userVisible && !hide.isNull())
        painter.drawImage(m_locked ? 34 : 1, 1, hide);

    QPen pen;
    pen.setWidth(2);
    if (m_mouseInside) {
        pen.setColor(ColorFromPercent(80, MakeTColor(255, 255, 0)));
    } else {
        pen.setColor(ColorFromPercent(100, 4227327));
        pen.setStyle(Qt::DashLine);
    }
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Inset by 1 so the 2 px pen stays inside the widget.
    painter.drawRect(QRectF(1, 1, width() - 2, height() - 2));
    painter.restore();
}

void TAGraphicControl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter);
}

void TAGraphicControl::enterEvent(QEnterEvent*)
{
    m_mouseInside = true;
    // Hover changes the design outline, so design mode always repaints; otherwise
    // RepaintOnMouseState decides.
    if (m_designing || RepaintOnMouseState())
        update();
}

void TAGraphicControl::leaveEvent(QEvent*)
{
    m_mouseInside = false;
    if (m_designing || RepaintOnMouseState())
        update();
}

void TAGraphicControl::moveEvent(QMoveEvent*)
{
    BoundsChanged();
    // A later ShowOverlay builds a new overlay for the new bounds.
    HideOverlay();
}

void TAGraphicControl::resizeEvent(QResizeEvent*)
{
    BoundsChanged();
    HideOverlay();
}

void TAGraphicControl::hideEvent(QHideEvent*)
{
    HideOverlay();
}
