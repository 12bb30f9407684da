/*
 * Every AnimationTimer registers itself with one shared AnimationClock. The clock keeps the list
 * of running timers and a single-shot precise QTimer set for the earliest due time. Due times lie
 * on multiples of each timer's period, which is the interval times the ticks per wake, measured on
 * the clock's monotonic time. As a result, timers whose multiples coincide fire in the same
 * fireDue pass. Each pass moves the due timers on, emits their timeouts and then schedules the
 * next wake-up.
 */
#include "graphics/AnimationTimer.h"

#include "platform/Clock.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// Wake-ups come a little late; timers due this close after one are served by it.
constexpr qint64 kSlackMs = 1;

// The first multiple of `period` after `ms`.
qint64 nextMultiple(qint64 ms, qint64 period)
{
    // The result is strictly later than `ms`: with period 20, both 40 and 45 give 60. Period must
    // be positive, which start() ensures.
    return (ms / period + 1) * period;
}

} // namespace

AnimationTimer::AnimationTimer(QObject* parent) : QObject(parent) {}

AnimationTimer::~AnimationTimer()
{
    stop();
}

void AnimationTimer::setInterval(int ms)
{
    // Restarting a running timer realigns its due time to the new period.
    m_intervalMs = std::max(ms, 1);
    if (m_active)
        start();
}

void AnimationTimer::setTicksPerWake(int ticks)
{
    ticks = std::max(ticks, 1);
    if (ticks == m_ticksPerWake)
        return;
    m_ticksPerWake = ticks;
    if (m_active)
        start();
}

void AnimationTimer::start()
{
    // The interval defaults to 0, and a zero period would make nextMultiple divide by zero.
    m_intervalMs = std::max(m_intervalMs, 1);
    AnimationClock& clock = AnimationClock::instance();
    m_dueMs = nextMultiple(clock.nowMs(), periodMs());
    m_active = true;
    // add ignores a timer already listed, so start() on a running timer only moves its due time.
    clock.add(this);
}

void AnimationTimer::stop()
{
    if (!m_active)
        return;
    m_active = false;
    AnimationClock::instance().remove(this);
}

AnimationClock& AnimationClock::instance()
{
    // A QPointer lets a clock deleted along with the application object be recreated on next use
    // instead of dangling.
    static QPointer<AnimationClock> clock;
    if (!clock)
        clock = new AnimationClock(QCoreApplication::instance());
    return *clock;
}

AnimationClock::AnimationClock(QObject* parent)
    : QObject(parent), m_systemClock(std::make_unique<SystemClock>())
{
    m_wake.setSingleShot(true);
    m_wake.setTimerType(Qt::PreciseTimer);
    connect(&m_wake, &QTimer::timeout, this, &AnimationClock::fireDue);
}

AnimationClock::~AnimationClock()
{
    // Timers that outlive the clock are marked inactive, so their stop() returns early instead of
    // reaching for a clock again.
    for (AnimationTimer* timer : m_timers)
        timer->m_active = false;
}

void AnimationClock::setClock(const Clock* clock)
{
    m_clock = clock;
    schedule();
}

qint64 AnimationClock::nowMs() const
{
    return (m_clock ? m_clock : m_systemClock.get())->monotonicMs();
}

void AnimationClock::add(AnimationTimer* timer)
{
    if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end())
        m_timers.push_back(timer);
    schedule();
}

void AnimationClock::remove(AnimationTimer* timer)
{
    m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
    schedule();
}

qint64 AnimationClock::nextDueMs() const
{
    qint64 next = -1;
    for (const AnimationTimer* timer : m_timers)
        if (next < 0 || timer->m_dueMs < next)
            next = timer->m_dueMs;
    return next;
}

void AnimationClock::schedule()
{
    const qint64 next = nextDueMs();
    // While a test clock is set, nothing wakes by itself; the test drives fireDue().
    if (next < 0 || m_clock) {
        m_wake.stop();
        return;
    }
    // An overdue timer gives a negative delay, which becomes 0 so it fires at once. The upper
    // bound keeps the delay within an int.
    m_wake.start(int(std::clamp<qint64>(next - nowMs(), 0, 1 << 30)));
}

void AnimationClock::fireDue()
{
    const qint64 now = nowMs();
    // Due timers are collected first because timeout handlers may start, stop or delete timers,
    // which changes m_timers. The QPointer notices any deletion.
    std::vector<QPointer<AnimationTimer>> due;
    for (AnimationTimer* timer : m_timers)
        if (timer->m_dueMs <= now + kSlackMs) {
            // Missed wake-ups are skipped, not made up in a burst.
            timer->m_dueMs = nextMultiple(std::max(now, timer->m_dueMs), timer->periodMs());
            due.emplace_back(timer);
        }
    for (const QPointer<AnimationTimer>& timer : due)
        for (int tick = timer ? timer->m_ticksPerWake : 0; tick > 0; --tick) {
            if (!timer || !timer->m_active)
                break;
            emit timer->timeout();
        }
    schedule();
}
