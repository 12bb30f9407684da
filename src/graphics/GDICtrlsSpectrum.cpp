/*
 * Paints a live spectrum: each paint reads fresh bins from the spectrum source into a buffer and
 * turns them into bar and cap heights that are kept between paints, so the bars move only when
 * Paint runs and fall at a speed set by how often the owner repaints. SetPlayer and SetShowClock
 * only store their values and ask for a repaint. Bars and caps are drawn only while the state
 * reports playing or paused. The clock text is drawn over them afterwards.
 */
#include "graphics/GDICtrlsSpectrum.h"

#include "graphics/GDIColor.h"
#include "platform/Clock.h"

#include <QLinearGradient>
#include <QPainter>

#include <cmath>

TAFFTGraphic::TAFFTGraphic(QWidget* parent) : TAGraphicControl(parent) {}

void TAFFTGraphic::SetPlayer(SpectrumSource* spectrum, const PlaybackState* state)
{
    m_spectrum = spectrum;
    m_state = state;
    update();
}

void TAFFTGraphic::SetShowClock(bool value)
{
    m_showClock = value;
    update();
}

bool TAFFTGraphic::playingOrPaused() const
{
    // Both the spectrum and the state must be set; with either null no spectrum is read and no
    // bars are drawn.
    return m_spectrum && m_state && (m_state->IsPlaying() || m_state->IsPaused());
}

void TAFFTGraphic::Paint(QPainter& painter)
{
    if (isVisible() && UserVisible()) {
        FillBackground(painter);
        const int h = height();
        const bool dimmed =
            m_state && ((m_state->IsPlaying() && m_state->IsMuted()) || m_state->IsPaused());
        // Muted while playing, or paused, halves every white percentage by integer division: the
        // bar gradient goes from 80 and 30 to 40 and 15, and the cap from 90 to 45.
        const int d = dimmed ? 2 : 1;
        auto whiteAt = [&](int percent) { return ColorFromPercent(percent, MakeTColor(255, 255, 255)); };

        if (playingOrPaused()) {
            // Cleared first, so any bin the source does not write reads as 0 instead of keeping
            // last paint's value.
            m_buffer.fill(0);
            m_spectrum->GetSpectrum(m_buffer);
            QLinearGradient barGradient(0, 0, 0, h);
            barGradient.setColorAt(0, whiteAt(80 / d));
            barGradient.setColorAt(1, whiteAt(30 / d));
            const QPen capPen(whiteAt(90 / d), 1);
            // Bars are 3 pixels wide on a 4-pixel pitch; for example, a width of 100 gives (99 /
            // 3) + 1 = 34 bars, and the count never exceeds kMaxBars.
            const int n = std::min((width() - 1) / 3 + 1, kMaxBars);
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing, false);
            for (int i = 0; i < n; ++i) {
                // The first value (the constant component) is never shown.
                const int v = std::min(int(std::floor(std::abs(m_buffer[i + 1]) * 200)), h);
                // A bin of 0.3 gives 60 pixels, capped at the control's height. A cap jumps up to
                // v at once, otherwise sinks 1 pixel per paint, and never goes below 1, so its
                // line is always drawn.
                int& cap = m_peakHeights[i];
                cap = v < cap ? cap - 1 : v;
                cap = std::max(cap, 1);
                // A bar sinks 3 pixels per paint and stops at 0: from 10 with silence it goes 7,
                // 4, 1, 0.
                int& bar = m_barHeights[i];
                bar = v < bar ? bar - 3 : v;
                bar = std::max(bar, 0);
                painter.setPen(capPen);
                painter.drawLine(4 * i, h - cap, 4 * i + 2, h - cap);
                if (bar > 0)
                    painter.fillRect(QRect(4 * i, h - bar, 3, h), barGradient);
            }
            painter.restore();
        }

        // The clock shows while the pointer is over the control, when there is no player, or when
        // it is not playing; it is drawn yellow under the pointer.
        if (m_showClock && (MouseInside() || !m_spectrum || !m_state || !m_state->IsPlaying())) {
            const QTime now = m_clock ? m_clock->now().time() : QTime::currentTime();
            QFont font(QStringLiteral("sans-serif"));
            font.setStyleHint(QFont::SansSerif);
            // Scales 11 points by 96 / DPI so the text keeps one pixel size: 11 pt at 96 DPI, 5.5
            // pt at 192 DPI. max(1, …) keeps a zero DPI from dividing.
            font.setPointSizeF(11.0 * 96 / std::max(1, painter.device()->logicalDpiY()));
            painter.save();
            painter.setRenderHint(QPainter::TextAntialiasing);
            painter.setFont(font);
            painter.setPen(MouseInside() ? ColorFromPercent(100, MakeTColor(255, 255, 0))
                                         : whiteAt(80));
            painter.drawText(rect(), Qt::AlignCenter, now.toString(QStringLiteral("hh:mm:ss")));
            painter.restore();
        }
    }
    // The base Paint runs even when nothing above was drawn.
    TAGraphicControl::Paint(painter);
}
