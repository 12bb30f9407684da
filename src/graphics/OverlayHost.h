#pragma once

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <memory>

// An opaque picture placed in a control's frame (at `at`, in the control's coordinates).
struct OverlayPicture {
    QImage image;
    QPoint at;
};

// Where an animated control shows its frames, so that a frame replaces only the
// control's own pixels and never repaints the scene beneath.
class OverlayHost {
public:
    virtual ~OverlayHost() = default;
    // The frame to draw into: the control's size, cleared to transparent, 96 dpi.
    virtual QImage& BeginFrame(const QSize& size) = 0;
    // Shows the frame drawn since BeginFrame.
    virtual void EndFrame() = 0;
    // Shows the frame drawn since BeginFrame, which differs from the last one shown only
    // inside `changed`: only that part of the screen needs painting again.
    virtual void EndFrameChanged(const QRegion& changed)
    {
        Q_UNUSED(changed);
        EndFrame();
    }
    // The part of the frame (the whole frame, not only what changed) that has no
    // transparency, told before it is shown: the scene beneath need not be drawn there.
    virtual void SetOpaqueArea(const QRegion& opaque) { Q_UNUSED(opaque); }
    // Told before a partial frame is shown: inside `area` (within the opaque area) the
    // host shows these opaque pictures as they stand, and the frame's own pixels there
    // are neither shown nor kept up to date; drawing a photo into the frame only to copy
    // it out again would move every pixel twice. Holds until the next call or the next
    // BeginFrame. False: the host cannot, and the pictures belong in the frame.
    virtual bool SetDirectPictures(const QList<OverlayPicture>& pictures, const QRegion& area)
    {
        Q_UNUSED(pictures);
        Q_UNUSED(area);
        return false;
    }
    // The shortest time between two frames the host shows, in milliseconds: a frame drawn
    // sooner after the one before is never seen whole. 0: every frame shows.
    virtual double FrameIntervalMs() const { return 0; }
    // The frame shown last, when the host keeps it and it has this size; null otherwise.
    // A control that knows what changed may redraw only that part of it (cleared first,
    // so the result is the frame a full redraw would give) and end with EndFrameChanged.
    virtual QImage* ShownFrame(const QSize& size)
    {
        Q_UNUSED(size);
        return nullptr;
    }
};

// Makes the host of a control. The default puts an OverlayWidget over the control;
// tests install their own.
using OverlayFactory = std::function<std::unique_ptr<OverlayHost>(QWidget* control)>;
void SetOverlayFactory(OverlayFactory factory);   // empty: the default again
std::unique_ptr<OverlayHost> CreateOverlay(QWidget* control);

// The default overlay: a child of the control's parent at the control's place, raised
// above its siblings and transparent to the mouse. What lies beneath is captured once,
// when the overlay is made, so a frame is two image copies however rich the scene is.
// (Hiding, moving or resizing the control makes a new overlay.) The host that
// CreateOverlay returns owns it loosely: the parent may delete it first, and the host
// lets it go with deleteLater, as it may be dropped while the parent walks its children.
class OverlayWidget : public QWidget {
public:
    explicit OverlayWidget(QWidget* control);

    QImage& BeginFrame(const QSize& size);
    void EndFrame();
    void EndFrameChanged(const QRegion& changed);
    void SetOpaqueArea(const QRegion& opaque) { m_opaque = opaque; }
    void SetDirectPictures(const QList<OverlayPicture>& pictures, const QRegion& area);
    double FrameIntervalMs() const;
    QImage* ShownFrame(const QSize& size);

    const QPixmap& Backdrop() const { return m_backdrop; }
    const QImage& Frame() const { return m_frame; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_backdrop;
    QImage m_frame;
    QRegion m_opaque;
    QList<OverlayPicture> m_pictures;
    QRegion m_direct;   // where the pictures show instead of the frame
};
