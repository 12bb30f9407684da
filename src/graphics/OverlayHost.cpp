#include "graphics/OverlayHost.h"

#include "graphics/BandedDraw.h"
#include "graphics/FramePacer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace {

OverlayFactory& factory()
{
    static OverlayFactory f;
    return f;
}

class WidgetOverlayHost : public OverlayHost {
public:
    explicit WidgetOverlayHost(QWidget* control) : m_widget(new OverlayWidget(control)) {}
    ~WidgetOverlayHost() override
    {
        if (m_widget) {
            m_widget->hide();
            m_widget->deleteLater();
        }
    }
    QImage& BeginFrame(const QSize& size) override
    {
        if (m_widget)
            return m_widget->BeginFrame(size);
        m_orphan = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_orphan.fill(Qt::transparent);
        return m_orphan;
    }
    void EndFrame() override
    {
        if (m_widget)
            m_widget->EndFrame();
    }
    void EndFrameChanged(const QRegion& changed) override
    {
        if (m_widget)
            m_widget->EndFrameChanged(changed);
    }
    QImage* ShownFrame(const QSize& size) override
    {
        return m_widget ? m_widget->ShownFrame(size) : nullptr;
    }
    void SetOpaqueArea(const QRegion& opaque) override
    {
        if (m_widget)
            m_widget->SetOpaqueArea(opaque);
    }
    bool SetDirectPictures(const QList<OverlayPicture>& pictures, const QRegion& area) override
    {
        if (m_widget)
            m_widget->SetDirectPictures(pictures, area);
        return m_widget;
    }
    double FrameIntervalMs() const override { return m_widget ? m_widget->FrameIntervalMs() : 0; }

private:
    QPointer<OverlayWidget> m_widget;
    QImage m_orphan;   // drawn into when the parent already took the widget away
};

} // namespace

void SetOverlayFactory(OverlayFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<OverlayHost> CreateOverlay(QWidget* control)
{
    if (factory())
        return factory()(control);
    return std::make_unique<WidgetOverlayHost>(control);
}

OverlayWidget::OverlayWidget(QWidget* control)
    : QWidget(control->parentWidget() ? control->parentWidget() : control)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    const QRect area = control->parentWidget() ? control->geometry() : control->rect();
    setGeometry(area);
    // Still hidden, so the capture holds the scene and the control's own background.
    m_backdrop = parentWidget()->grab(area);
    m_backdrop.setDevicePixelRatio(1);
    raise();
    show();
}

QImage& OverlayWidget::BeginFrame(const QSize& size)
{
    if (m_frame.size() != size || !m_frame.isDetached()) {
        m_frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        m_frame.setDotsPerMeterX(3780);
        m_frame.setDotsPerMeterY(3780);
    }
    m_frame.fill(Qt::transparent);
    m_pictures.clear();
    m_direct = QRegion();
    return m_frame;
}

void OverlayWidget::SetDirectPictures(const QList<OverlayPicture>& pictures, const QRegion& area)
{
    m_pictures = pictures;
    m_direct = area;
}

QImage* OverlayWidget::ShownFrame(const QSize& size)
{
    return !m_frame.isNull() && m_frame.size() == size ? &m_frame : nullptr;
}

double OverlayWidget::FrameIntervalMs() const
{
    return FramePacer::instance().periodMs(this);
}

void OverlayWidget::EndFrame()
{
    FramePacer::instance().request(this, rect());
}

void OverlayWidget::EndFrameChanged(const QRegion& changed)
{
    // The rest of the window already shows these pixels: painting and sending the whole
    // frame each tick would cost the program and the X server several times more.
    FramePacer::instance().request(this, changed);
}

void OverlayWidget::paintEvent(QPaintEvent* event)
{
    // Where the frame is opaque it is copied as it is; elsewhere it goes over the scene
    // beneath. Each part is drawn clipped to itself: under the clip of the whole region
    // the painter arrives with, copies and blends go span by span, up to twice as slow.
    QPainter p(this);
    const QRegion region = event->region();
    for (const QRect& part : region - m_opaque) {
        p.setClipRect(part);
        Banded::drawPixmap(p, part.topLeft(), m_backdrop, part);
        Banded::drawImage(p, part.topLeft(), m_frame, part);
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const QRect& part : (region & m_opaque) - m_direct) {
        p.setClipRect(part);
        Banded::drawImage(p, part.topLeft(), m_frame, part);
    }
    const QRegion direct = region & m_direct;
    if (direct.isEmpty())
        return;
    for (const OverlayPicture& picture : m_pictures)
        for (const QRect& part : direct & QRect(picture.at, picture.image.size())) {
            p.setClipRect(part);
            Banded::drawImage(p, part.topLeft(), picture.image, part.translated(-picture.at));
        }
}
