#pragma once

#include "graphics/AnimatedText.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/MarqueeLace.h"
#include "graphics/MarqueeScroll.h"

#include <QImage>
#include <QTimer>

#include <memory>

class Clock;

// The scene's scrolling text: the caption with its effect, scrolling continuously, page
// by page or back and forth inside a running dashed lace. The caption is drawn once
// into a strip with blank margins; a tick copies one window of it and draws the lace.
class TAMarqueeText : public TAAnimatedText<TAEffectText> {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(TFont* Font READ Font WRITE SetFont)
    Q_PROPERTY(TAEffect* Effect READ Effect WRITE SetEffect)
    Q_PROPERTY(Marquee::TRollMode RollMode READ RollMode WRITE SetRollMode)
    Q_PROPERTY(int PageInterval READ PageInterval WRITE SetPageInterval)
    Q_PROPERTY(int Step READ Step WRITE SetStep)
    Q_PROPERTY(TMarqueeLace* MarqueeLace READ MarqueeLace WRITE SetMarqueeLace)
    Q_PROPERTY(Vcl::TFormatDirection Direction READ Direction WRITE SetDirection)
    Q_PROPERTY(Vcl::TAlignment Alignment READ Alignment WRITE SetAlignment)
    Q_PROPERTY(Vcl::TTextLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(TColor FillColor READ FillColor WRITE SetFillColor)
    Q_PROPERTY(int StratAlpha READ StratAlpha WRITE SetStratAlpha)
    Q_PROPERTY(int EndAlpha READ EndAlpha WRITE SetEndAlpha)
    Q_PROPERTY(Vcl::TGradualStyle GradualStyle READ GradualStyle WRITE SetGradualStyle)
    Q_PROPERTY(int Border READ Border WRITE SetBorder)
    Q_PROPERTY(bool UserVisible READ UserVisible WRITE SetUserVisible)
    Q_PROPERTY(Vcl::TVisibleCondition VisibleCondition READ VisibleCondition WRITE SetVisibleCondition)
    Q_PROPERTY(bool Locked READ Locked WRITE SetLocked)
    Q_CLASSINFO("PageInterval", "Byte")
    Q_CLASSINFO("Step", "Byte")
public:
    static constexpr int kTickMs = 10;
    // The most pixels one strip image may hold. A longer caption (thousands of winners)
    // keeps only a window of its strip, redrawn when the view leaves it.
    static constexpr qint64 kMaxStripPixels = 4 * 1024 * 1024;

    explicit TAMarqueeText(QWidget* parent = nullptr);
    ~TAMarqueeText() override;

    Marquee::TRollMode RollMode() const { return m_rollMode; }
    void SetRollMode(Marquee::TRollMode value);
    int PageInterval() const { return m_pageInterval; }
    // Seconds, 1..255 (0 is stored as 1).
    void SetPageInterval(int value);
    int Step() const { return m_step; }
    // Pixels per tick, at least 1 and at most what the current mode allows.
    void SetStep(int value);
    TMarqueeLace* MarqueeLace() const { return m_lace.get(); }
    void SetMarqueeLace(const TMarqueeLace* value);
    void SetUserVisible(bool value) override;

    // The time the pauses are measured with (not owned; null: the system's).
    void SetClock(const Clock* clock) { m_clock = clock; }

    // The state the animation runs on.
    bool Prepared() const { return m_prepared; }
    bool ResetPending() const { return m_resetPending; }
    const Marquee::StripGeometry& Geometry() const { return m_geometry; }
    int VisibleWidth() const { return m_geometry.visibleWidth; }
    int VisibleHeight() const { return m_geometry.visibleHeight; }
    int StripTextWidth() const { return m_geometry.textWidth; }
    int StripTextHeight() const { return m_geometry.textHeight; }
    int ScrollOffset() const { return m_scroller.Offset(); }
    int NextStop() const { return m_scroller.NextStop(); }
    bool BounceBack() const { return m_scroller.BounceBack(); }
    bool Pausing() const { return m_scroller.Pausing(); }
    qreal LacePhase() const { return m_lacePhase; }
    bool TimerRunning() const { return m_timer.isActive(); }
    int TimerInterval() const { return m_timer.interval(); }
    // Ticks the timer delivers per wake-up: those between two frames come together.
    int TicksPerWake() const { return m_timer.ticksPerWake(); }
    // The strip image held now and where it starts along the direction of travel (a
    // window of the whole strip when that is too large); null when none could be made.
    const QImage& StripImage() const { return m_strip; }
    int StripOrigin() const { return m_stripOrigin; }

    // Measures the caption and draws it into a new strip.
    void PrepareStrip();
    // One timer step: show the window, move the lace and the text on.
    void Tick();

    void ContentChanged() override;
    void RenderTo(QPainter& painter) override;
    // A tick that only moves the text redraws, in the frame the overlay shows, just where
    // the text was and is now; nothing at all while it stands still or is out of view.
    void RenderToWindow() override;
    void Loaded() override;

private:
    // Where the strip's text (its non-transparent pixels) shows in the control at `offset`.
    QRect inkInView(int offset) const;
    bool renderMovedText();
    // The font fitted to 80 % of the inner height unless the control sizes itself.
    TFontData fittedFont() const;
    qint64 nowMs() const;
    // Makes the strip image cover the window at `offset`.
    void ensureStrip(int offset);
    // Without a strip image: the caption drawn straight into the view.
    void drawDirect(QPainter& painter, int offset);
    void drawText(QPainter& painter);

    Marquee::TRollMode m_rollMode = Marquee::rdShiftLeft;
    int m_pageInterval = 3;
    int m_step = 1;
    std::unique_ptr<TMarqueeLace> m_lace;

    const Clock* m_clock = nullptr;
    std::unique_ptr<Clock> m_systemClock;
    bool m_prepared = false;
    bool m_resetPending = true;
    Marquee::StripGeometry m_geometry;
    Marquee::Scroller m_scroller;
    qreal m_lacePhase = 0;
    QString m_text;
    TFontData m_font;
    QImage m_strip;
    int m_stripOrigin = 0;
    bool m_stripFailed = false;
    // The strip's text along the direction of travel, in whole-strip coordinates.
    int m_inkStart = 0;
    int m_inkEnd = 0;
    // The frame the overlay shows: drawn from this strip image at this offset.
    qint64 m_shownStrip = 0;
    int m_shownOffset = -1;
    qint64 m_lastFrameMs = 0;   // when the last frame was drawn
};
