#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

class Clock;

// Shows new overlay frames at most once per refresh of the screen. Frames drawn faster
// than the screen refreshes are never seen whole, yet each one shown costs a paint, a
// round trip to the X server and a copy there; the marquee alone draws 100 a second.
// A frame that comes a refresh or more after the last one shown goes out when the current
// pass of the event loop ends; one that comes sooner waits for the rest of that refresh.
// Either way every other overlay's frame of that time joins it, so the rolling display,
// the marquee and the lights share one paint.
class FramePacer : public QObject {
public:
    // The program's pacer, owned by the application object.
    static FramePacer& instance();

    explicit FramePacer(QObject* parent = nullptr);
    ~FramePacer() override;

    // `region` of `widget` shows a new frame.
    void request(QWidget* widget, const QRegion& region);
    // Shows every waiting frame now (before a picture of the screen is taken).
    void presentNow();
    bool waiting() const { return !m_pending.empty(); }
    // The refresh period of the screen `widget` is on, in milliseconds.
    double periodMs(const QWidget* widget) const;

    // Tests: time from this clock and a fixed refresh period.
    void setClock(const Clock* clock) { m_clock = clock; }
    void setPeriodMs(double ms) { m_fixedPeriodMs = ms; }

private:
    qint64 nowUs() const;

    struct Pending {
        QPointer<QWidget> widget;
        QRegion region;
    };
    std::vector<Pending> m_pending;
    QTimer m_timer;
    const Clock* m_clock = nullptr;
    std::unique_ptr<Clock> m_systemClock;
    double m_fixedPeriodMs = 0;
    qint64 m_lastShownUs = -1;
};
