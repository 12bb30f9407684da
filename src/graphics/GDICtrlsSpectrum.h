#pragma once

#include "graphics/GDICtrlsBase.h"
#include "media/SpectrumSource.h"

#include <array>

class Clock;

// What the spectrum display asks the player besides the spectrum itself.
class PlaybackState {
public:
    virtual ~PlaybackState() = default;
    virtual bool IsPlaying() const = 0;
    virtual bool IsPaused() const = 0;
    virtual bool IsMuted() const = 0;
};

// A live spectrum of the music: thin white bars with slowly falling caps, and
// optionally the time of day. Its owner repaints it on a timer; bars and caps rise at
// once and fall 3 and 1 pixels per paint.
class TAFFTGraphic : public TAGraphicControl {
    Q_OBJECT
public:
    static constexpr int kMaxBars = 129;

    explicit TAFFTGraphic(QWidget* parent = nullptr);

    // The player: its spectrum and its state (both not owned; either may be null).
    void SetPlayer(SpectrumSource* spectrum, const PlaybackState* state);
    bool ShowClock() const { return m_showClock; }
    void SetShowClock(bool value);
    // The clock the time of day comes from (not owned; null: the system's).
    void SetClock(const Clock* clock) { m_clock = clock; }

    const std::array<int, kMaxBars>& BarHeights() const { return m_barHeights; }
    const std::array<int, kMaxBars>& PeakHeights() const { return m_peakHeights; }

    void Paint(QPainter& painter) override;

private:
    bool playingOrPaused() const;

    SpectrumSource* m_spectrum = nullptr;
    const PlaybackState* m_state = nullptr;
    const Clock* m_clock = nullptr;
    bool m_showClock = false;
    std::array<float, SpectrumSource::kBins> m_buffer{};
    std::array<int, kMaxBars> m_peakHeights{};
    std::array<int, kMaxBars> m_barHeights{};
};
