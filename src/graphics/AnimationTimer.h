#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <vector>

class Clock;

// A timer for the scene's animations (lights, marquees). All of them run on one clock
// whose wake-ups fall on whole multiples of each timer's period, counted from one start,
// so animations with a common multiple tick in the same pass and their frames share one
// paint: a marquee drawn every 20 ms and lights every 180 ms wake the program 50 times a
// second, not 56, and paint 50 times, not 56.
class AnimationTimer : public QObject {
    Q_OBJECT
public:
    explicit AnimationTimer(QObject* parent = nullptr);
    ~AnimationTimer() override;

    void setInterval(int ms);
    int interval() const { return m_intervalMs; }
    // The clock wakes every `ticks` intervals and delivers that many ticks at once: for
    // an animation that shows a frame only every few ticks, the ones in between need no
    // wake-up of their own.
    void setTicksPerWake(int ticks);
    int ticksPerWake() const { return m_ticksPerWake; }
    void start();
    void stop();
    bool isActive() const { return m_active; }

signals:
    void timeout();

private:
    friend class AnimationClock;
    int periodMs() const { return m_intervalMs * m_ticksPerWake; }

    int m_intervalMs = 0;
    int m_ticksPerWake = 1;
    bool m_active = false;
    qint64 m_dueMs = 0;
};

// The clock the animation timers share.
class AnimationClock : public QObject {
public:
    // The program's clock, owned by the application object.
    static AnimationClock& instance();

    explicit AnimationClock(QObject* parent = nullptr);
    ~AnimationClock() override;

    // Tests: time from this clock; wake-ups are then left to fireDue().
    void setClock(const Clock* clock);
    // Delivers the ticks of every timer due now and schedules the next wake-up.
    void fireDue();
    // When the next timer is due, in the clock's milliseconds; -1 when none runs.
    qint64 nextDueMs() const;

private:
    friend class AnimationTimer;
    void add(AnimationTimer* timer);
    void remove(AnimationTimer* timer);
    qint64 nowMs() const;
    void schedule();

    std::vector<AnimationTimer*> m_timers;
    QTimer m_wake;
    const Clock* m_clock = nullptr;
    std::unique_ptr<Clock> m_systemClock;
};
