/*
 * Runs the marquee control. ContentChanged measures the caption, builds the strip geometry, sets
 * the Scroller's position and draws the caption into a strip image. Each Tick moves the lace phase
 * and advances the Scroller. RenderTo copies one view-sized window of the strip into the control.
 * ensureStrip keeps only a window of an oversized strip and redraws it when the offset leaves it.
 * Without a lace, RenderToWindow may patch just the changed text pixels of the overlay's shown
 * frame. Pauses are timed by an injected clock or the system's.
 */
#include "graphics/MarqueeText.h"

#include "platform/Clock.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Marquee;

TAMarqueeText::TAMarqueeText(QWidget* parent)
    : TAAnimatedText<TAEffectText>(parent), m_lace(std::make_unique<TMarqueeLace>()),
      m_systemClock(std::make_unique<SystemClock>())
{
    // While loading, ContentChanged returns at once, so the SetBorder and resize below build no
    // strip.
    SetLoading(true);   // no strip while the defaults go in
    m_lace->SetOwner(this);
    // Any lace property change reruns ContentChanged, which rebuilds the strip and restarts or
    // stops the timer.
    m_lace->OnChange = [this](TNotifyClass*) { ContentChanged(); };
    SetBorder(4);
    resize(300, 60);
    SetLoading(false);
    m_timer.setInterval(kTickMs);
    connect(&m_timer, &AnimationTimer::timeout, this, &TAMarqueeText::Tick);
}

TAMarqueeText::~TAMarqueeText() = default;

void TAMarqueeText::SetRollMode(TRollMode value)
{
    if (m_rollMode == value)
        return;
    m_rollMode = value;
    ContentChanged();
}

void TAMarqueeText::SetPageInterval(int value)
{
    // For example, 0 is stored as 1 and 300 as 255.
    m_pageInterval = std::clamp(value, 1, 255);
}

void TAMarqueeText::SetStep(int value)
{
    // The cap depends on the mode and size at call time. On a 300-wide control with rdShiftLeft it
    // is 255; with rdSubPageLeft it is 20. SetRollMode leaves m_step as it is.
    m_step = std::clamp(value, 1, std::min(255, MaxStep(m_rollMode, size())));
}

void TAMarqueeText::SetMarqueeLace(const TMarqueeLace* value)
{
    // Null or the owned lace itself is ignored. Otherwise the owned lace takes value's settings
    // through Assign, and the caller keeps value.
    if (!value || value == m_lace.get())
        return;
    m_lace->Assign(value);
    m_lacePhase = 0;
    ContentChanged();
}

void TAMarqueeText::SetUserVisible(bool value)
{
    if (value == UserVisible())
        return;
    TAEffectText::SetUserVisible(value);
    if (!value)
        HideOverlay();
    ContentChanged();
}

qint64 TAMarqueeText::nowMs() const
{
    // An injected clock takes precedence. It is not owned, so it must outlive its use here.
    return (m_clock ? m_clock : m_systemClock.get())->monotonicMs();
}

TFontData TAMarqueeText::fittedFont() const
{
    TFontData font = Font()->Data();
    // Worked example: height 60 and border 4 give a limit of 41.6, so a 50 px font is stored with
    // Height -42. The limit is never taken below 1.
    const double limit = 0.8 * (height() - 2 * Border());
    if (!AutoSize() && Font()->PixelHeight() > limit)
        font.Height = -int(std::lrint(std::max(limit, 1.0)));
    return font;
}

void TAMarqueeText::PrepareStrip()
{
    // Returning here leaves m_prepared and the old strip as they were.
    if (!isVisible() || !UserVisible())
        return;
    m_prepared = false;
    TAFont& renderer = Renderer();
    renderer.Effect()->Assign(Effect());
    renderer.SetAlignment(Alignment());
    renderer.SetLayout(Layout());
    m_font = fittedFont();
    m_text = Caption();

    // Text that runs across the direction of travel wraps into lines (or columns) that
    // fit the view; text along it stays on one line.
    const bool verticalText = Direction() == Vcl::fdVertical;
    const int border = Border();
    const int innerWidth = std::max(width() - 2 * border, 1);
    const int innerHeight = std::max(height() - 2 * border, 1);
    QSize measured;
    // Text across the travel direction is measured wrapped to the inner size: columns fit
    // innerHeight for horizontal travel, and lines fit innerWidth for vertical travel.
    if (IsHorizontalRoll(m_rollMode))
        measured = verticalText ? renderer.MeasureText(m_text, m_font, 0, innerHeight)
                                : renderer.MeasureText(m_text, m_font);
    else
        measured = verticalText ? renderer.MeasureText(m_text, m_font)
                                : renderer.MeasureText(m_text, m_font, innerWidth, 0);

    m_geometry = MakeStripGeometry(m_rollMode, size(), border, measured);
    // This must follow MakeStripGeometry, because Prepare compares the new text size with the last
    // one to decide whether to reset the offset.
    m_scroller.Prepare(m_geometry, m_rollMode, m_resetPending, nowMs());
    m_strip = QImage();
    m_stripFailed = false;
    // -1 makes renderMovedText refuse, so the next RenderToWindow draws a whole frame and records
    // its offset.
    m_shownOffset = -1;   // the next frame is drawn whole
    ensureStrip(m_scroller.Offset());
    m_prepared = true;
    // Later caption changes keep the scroll position (outside the designer).
    if (!Designing())
        m_resetPending = false;
}

void TAMarqueeText::drawText(QPainter& painter)
{
    const QRect r = m_geometry.textRect;
    Renderer().DrawEffectText(painter, m_text, m_font, r.x(), r.y(), r.width(), r.height());
}

void TAMarqueeText::ensureStrip(int offset)
{
    const int view = m_geometry.visibleLength();
    const int total = m_geometry.stripLength();
    const int cross = m_geometry.crossLength();
    // Worked example: a total of 100000 and a cross length of 52 would hold 5.2M pixels. The
    // window becomes min(100000, max(2*view, 4194304/52 = 80659)). It is never shorter than two
    // views, so one view always fits.
    qint64 length = total;
    if (qint64(total) * cross > kMaxStripPixels)
        length = std::min<qint64>(total, std::max<qint64>(2 * view, kMaxStripPixels / cross));
    // After a failed allocation nothing is retried until PrepareStrip clears the flag. A strip
    // that already covers [offset, offset+view) is kept.
    if (m_stripFailed
        || (!m_strip.isNull() && offset >= m_stripOrigin && offset + view <= m_stripOrigin + length))
        return;

    // The clamp keeps the window inside the strip: near the end it starts at total-length instead
    // of at offset.
    m_stripOrigin = std::clamp<int>(offset, 0, int(total - length));
    const bool horizontal = m_geometry.horizontal;
    m_strip = QImage(horizontal ? QSize(int(length), cross) : QSize(cross, int(length)),
                     QImage::Format_ARGB32_Premultiplied);
    if (m_strip.isNull()) {
        m_stripFailed = true;   // out of memory: draw straight into the view instead
        return;
    }
    m_strip.setDotsPerMeterX(3780);   // 96 dpi
    m_strip.setDotsPerMeterY(3780);
    m_strip.fill(Qt::transparent);
    {
        QPainter painter(&m_strip);
        // Shifting by -origin lets drawText use whole-strip coordinates.
        painter.translate(horizontal ? -m_stripOrigin : 0, horizontal ? 0 : -m_stripOrigin);
        drawText(painter);
    }
    // When the window has no ink, start and end are both 0, so inkInView returns an empty rect.
    const auto [start, end] = InkSpan(m_strip, horizontal);
    m_inkStart = m_stripOrigin + start;
    m_inkEnd = m_stripOrigin + end;
}

QRect TAMarqueeText::inkInView(int offset) const
{
    const int view = m_geometry.visibleLength();
    // Worked example: ink 300..500, offset 250 and view 292 give start 50 and end 250, that is x =
    // border+50 with width 200.
    const int start = std::max(m_inkStart - offset, 0);
    const int end = std::min(m_inkEnd - offset, view);
    if (start >= end)
        return {};
    const int border = Border();
    return m_geometry.horizontal
               ? QRect(border + start, border, end - start, m_geometry.visibleHeight)
               : QRect(border, border + start, m_geometry.visibleWidth, end - start);
}

void TAMarqueeText::RenderToWindow()
{
    if (renderMovedText())
        return;
    TAEffectText::RenderToWindow();
    // Records the strip and offset the overlay now shows, so the next tick can patch only the
    // difference.
    m_shownStrip = m_strip.isNull() ? 0 : m_strip.cacheKey();
    m_shownOffset = m_scroller.Offset();
}

bool TAMarqueeText::renderMovedText()
{
    // Only the text moves between frames of the same strip without a lace.
    if (!m_prepared || CaptionEmpty() || m_lace->LaceStyle() != lsNone || !Overlay())
        return false;
    const int offset = m_scroller.Offset();
    ensureStrip(offset);
    // ensureStrip may have replaced the image, which gives it a new cacheKey; the shown frame then
    // no longer matches and a full redraw follows.
    if (m_strip.isNull() || m_strip.cacheKey() != m_shownStrip || m_shownOffset < 0)
        return false;
    QImage* frame = Overlay()->ShownFrame(size());
    if (!frame)
        return false;
    if (offset == m_shownOffset)
        return true;   // the same frame
    // Only the old and new ink areas can differ between the two frames.
    const QRegion changed = QRegion(inkInView(m_shownOffset)).united(inkInView(offset));
    m_shownOffset = offset;
    if (changed.isEmpty())
        return true;   // no text in view before or now
    // Outside the text the whole frame is transparent, before and now; inside it the
    // strip drawn over a transparent frame is the strip itself, so its pixels are copied.
    const int border = Border();
    // toStrip maps frame to strip coordinates. With border 4 and along 10, frame x 4 reads strip x
    // 10.
    const int along = offset - m_stripOrigin;
    const QPoint toStrip = m_geometry.horizontal ? QPoint(along - border, -border)
                                                 : QPoint(-border, along - border);
    for (const QRect& area : changed) {
        // Clipping to the strip keeps every read inside the image. The rest of the area is cleared
        // to transparent below.
        const QRect r = area & frame->rect() & m_strip.rect().translated(-toStrip);
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::memcpy(frame->scanLine(y) + r.left() * 4,
                        m_strip.constScanLine(y + toStrip.y()) + (r.left() + toStrip.x()) * 4,
                        size_t(r.width()) * 4);
        ClearArea(*frame, QRegion(area).subtracted(r));
    }
    Overlay()->EndFrameChanged(changed);
    return true;
}

void TAMarqueeText::drawDirect(QPainter& painter, int offset)
{
    const int border = Border();
    painter.save();
    // The clip keeps text drawn without a strip off the border.
    painter.setClipRect(QRect(border, border, m_geometry.visibleWidth, m_geometry.visibleHeight),
                        Qt::IntersectClip);
    if (m_geometry.horizontal)
        painter.translate(border - offset, border);
    else
        painter.translate(border, border - offset);
    drawText(painter);
    painter.restore();
}

void TAMarqueeText::RenderTo(QPainter& painter)
{
    if (!m_prepared)
        return;
    if (!CaptionEmpty()) {
        const int offset = m_scroller.Offset();
        ensureStrip(offset);
        if (m_strip.isNull()) {
            drawDirect(painter, offset);
        } else {
            const int along = offset - m_stripOrigin;
            const QRect source = m_geometry.horizontal
                                     ? QRect(along, 0, VisibleWidth(), VisibleHeight())
                                     : QRect(0, along, VisibleWidth(), VisibleHeight());
            painter.drawImage(QPoint(Border(), Border()), m_strip, source);
        }
    }
    if (m_lace->LaceStyle() != lsNone) {
        // In the designer the lace is inset by 2 px on each side.
        const QRectF area = Designing() ? QRectF(2, 2, width() - 4, height() - 4)
                                        : QRectF(0, 0, width(), height());
        DrawLace(painter, *m_lace, area, m_lacePhase);
    }
}

void TAMarqueeText::Tick()
{
    if (!isVisible() || !UserVisible())
        return;
    // Ticks come faster than a screen refreshes: a frame drawn within a refresh of the
    // last one would never be seen, so only the position moves on. (Half a tick of slack:
    // a wake-up a little late must not cost the next frame.)
    const qint64 now = nowMs();
    // Worked example: with a 16.7 ms frame interval the threshold is 11.7 ms, and ticksPerWake
    // becomes ceil(1.67-0.01) = 2. The -0.01 keeps an exact 20 ms interval at 2 rather than 3.
    if (!HasOverlay() || now - m_lastFrameMs >= Overlay()->FrameIntervalMs() - kTickMs / 2.0) {
        m_lastFrameMs = now;
        ShowOverlay();
        // The ticks between two frames come together, with the frame's wake-up.
        if (HasOverlay())
            m_timer.setTicksPerWake(int(std::ceil(Overlay()->FrameIntervalMs() / kTickMs - 0.01)));
    }
    // The phase counts line widths, so 1/Width is one pixel.
    m_lacePhase += 1.0 / m_lace->Width();   // one pixel along the line
    if (m_lacePhase >= 2.0 * (width() + height()))
        m_lacePhase = 0;
    if (CaptionEmpty()) {
        // With no caption the offset stays at 0, so a new caption enters from the far side.
        m_scroller.SetOffset(0);
        return;
    }
    m_scroller.Advance(m_rollMode, m_step, Direction() == Vcl::fdVertical, m_pageInterval,
                       nowMs());
}

void TAMarqueeText::ContentChanged()
{
    if (Loading())
        return;
    if (parentWidget() && isVisible() && UserVisible()) {
        PrepareStrip();
        // The designer shows a still frame.
        if (isEnabled() && !Designing())
            m_timer.start();
        else
            m_timer.stop();
    } else {
        m_timer.stop();   // nothing shows: no ticks either
    }
    update();
}

void TAMarqueeText::Loaded()
{
    TAEffectText::Loaded();
    // The first strip is built here, after the base class has finished loading.
    ContentChanged();
}

