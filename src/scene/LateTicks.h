#pragma once

#include <QElapsedTimer>

// Counts the ticks of a periodic timer that come more than 5 ms after their period,
// so a roll that looks jerky on the event laptop can be put in figures. Off by default:
// the environment variable SORTIVO_LATE_FRAMES (read once) turns the roll's counter on,
// and the program then prints it at exit; a measuring tool may turn it on itself.
class LateTicks {
public:
    static constexpr int kSlackMs = 5;

    // The roll timer's counter, for the whole run.
    static LateTicks& roll();

    LateTicks() = default;
    explicit LateTicks(bool reportAtExit) : m_enabled(reportAtExit), m_report(reportAtExit) {}
    ~LateTicks();

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    // The timer (re)started with this period: the next tick is due a period from now.
    void started(int periodMs);
    // A tick came now.
    void ticked();
    void stopped() { m_clock.invalidate(); }

    int ticks() const { return m_ticks; }
    int late() const { return m_late; }
    qint64 worstMs() const { return m_worstMs; }
    void reset();

    // The same counting on times given from outside (milliseconds on one clock).
    void startedAt(qint64 nowMs, int periodMs);
    void tickedAt(qint64 nowMs);

private:
    bool m_enabled = false;
    bool m_report = false;
    QElapsedTimer m_clock;
    qint64 m_lastMs = -1;
    int m_periodMs = 0;
    int m_ticks = 0;
    int m_late = 0;
    qint64 m_worstMs = 0;
};
