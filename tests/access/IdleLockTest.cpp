/*
 * Tests IdleLock against clocks driven by the test rather than by real time. firstLock replays a
 * schedule of inputs on 100 ms ticks and reports the first tick at which tick() asks to lock. The
 * cases show that the lock looks for input once per wait, so it locks between one and two waits
 * after the last input. Further tests cover a disabled lock, a lock already shown, restart,
 * wall-clock jumps, and the application-wide filter that turns key presses and mouse moves into
 * activity.
 */
#include "access/ActivityFilter.h"
#include "access/IdleLock.h"
#include "platform/Clock.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A clock whose wall time can be set anywhere while its monotonic count runs on.
class WallJumpClock final : public Clock {
public:
    qint64 monotonicMs() const override { return m_ms; }
    QDateTime now() const override { return m_wall; }
    void advanceMs(qint64 ms)
    {
        m_ms += ms;
        m_wall = m_wall.addMSecs(ms);
    }
    void setWall(const QDateTime& wall) { m_wall = wall; }

private:
    qint64 m_ms = 0;
    QDateTime m_wall{QDate(2024, 12, 31), QTime(23, 55)};
};

constexpr qint64 Minute = 60 * 1000;
constexpr qint64 Never = -1;

// Ticks every 100 ms, as the main window's timer does, with input at the given times;
// the time of the first lock, or Never within `horizon`.
template <class C>
qint64 firstLock(C& clock, IdleLock& lock, const QTime& wait, QList<qint64> inputs, qint64 horizon,
                 bool enabled = true, const std::function<void(qint64)>& atTick = {})
{
    for (qint64 t = 100; t <= horizon; t += 100) {
        clock.advanceMs(100);
        // An input scheduled between two ticks is applied before the later tick.
        while (!inputs.isEmpty() && inputs.first() <= t) {
            inputs.removeFirst();
            lock.markActivity();
        }
        // The hook runs before the tick, so it can change the clock that this tick reads.
        if (atTick)
            atTick(t);
        if (lock.tick(enabled, wait, false))
            return t;
    }
    return Never;
}

} // namespace

TEST(IdleLock, LocksAfterOneToTwoWaitsWithoutInput)
{
    const QTime tenMinutes(0, 10, 0);
    const struct {
        const char* name;
        QTime wait;
        QList<qint64> inputs;
        qint64 lockAt;
    } cases[] = {
        {"no input: at the first full wait", tenMinutes, {}, 10 * Minute},
        {"one mouse movement postpones by a wait", tenMinutes, {5 * Minute}, 20 * Minute},
        {"input just before the expiry", tenMinutes, {10 * Minute - 100}, 20 * Minute},
        {"input just after an expiry: just under two waits", tenMinutes,
         {5 * Minute, 10 * Minute + 100}, 30 * Minute},
        {"short wait", QTime(0, 0, 1), {}, 1000},
        {"wait 0 never locks", QTime(0, 0, 0), {}, Never},
        {"no wait at all never locks", QTime(), {}, Never},
    };
    // Trace for an input at 5 minutes: the check at 10 minutes finds input in that wait and starts
    // a new one, so the lock comes at 20. An input at 10 minutes 100 ms falls into the wait
    // checked at 20, so the lock waits until 30.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock;
        IdleLock lock(clock);
        EXPECT_EQ(firstLock(clock, lock, c.wait, c.inputs, 35 * Minute), c.lockAt);
    }

    // One tick before the first expiry nothing happens yet.
    FakeClock clock;
    IdleLock lock(clock);
    // The lock fires exactly when a full wait has passed, not one tick later.
    clock.advanceMs(10 * Minute - 1);
    EXPECT_FALSE(lock.tick(true, tenMinutes, false));
    clock.advanceMs(1);
    EXPECT_TRUE(lock.tick(true, tenMinutes, false));
}

TEST(IdleLock, OffOrLockedNeverLocksAndRestartBeginsANewWait)
{
    const QTime wait(0, 1, 0);
    FakeClock clock;
    IdleLock lock(clock);
    EXPECT_EQ(firstLock(clock, lock, wait, {}, 10 * Minute, false), Never);

    clock.advanceMs(5 * Minute);
    // The third argument reports a lock already on screen, which blocks a second one.
    EXPECT_FALSE(lock.tick(true, wait, true)) << "the lock dialog is up already";

    // After an unlock the count starts from that moment.
    lock.restart();
    // Restart counts from now, so after 5 idle minutes the one-minute wait still takes a full
    // minute.
    EXPECT_EQ(firstLock(clock, lock, wait, {}, 10 * Minute), Minute);
}

TEST(IdleLock, WallClockJumpsHaveNoEffect)
{
    const QTime wait(0, 10, 0);
    WallJumpClock clock;
    IdleLock lock(clock);
    // Midnight passes, and the wall clock is put back a day and then forward two hours.
    const auto jumps = [&clock](qint64 t) {
        if (t == 3 * Minute)
            clock.setWall(clock.now().addDays(-1));
        if (t == 6 * Minute)
            clock.setWall(clock.now().addSecs(2 * 3600));
    };
    // With the wall time set back a day and then forward two hours, the lock still comes at 10
    // minutes, so only the monotonic count decides.
    EXPECT_EQ(firstLock(clock, lock, wait, {}, 60 * Minute, true, jumps), 10 * Minute);
}

TEST(ActivityFilter, KeyPressesAndMouseMovesAnywhereCountAsInput)
{
    FakeClock clock;
    IdleLock lock(clock);
    ActivityFilter filter(lock);
    qApp->installEventFilter(&filter);
    QWidget widget;

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    EXPECT_TRUE(lock.isIdle()) << "a click alone is not counted";

    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&widget, &key);
    EXPECT_FALSE(lock.isIdle());

    // A tick that finds input does not lock but starts a new wait, so the lock reads as idle again
    // until the next move.
    clock.advanceMs(Minute);
    EXPECT_FALSE(lock.tick(true, QTime(0, 1, 0), false));
    EXPECT_TRUE(lock.isIdle());
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), QPointF(6, 6), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    EXPECT_FALSE(lock.isIdle());

    // Removed before the filter and lock on the stack go away, so events in later tests do not
    // reach them.
    qApp->removeEventFilter(&filter);
}
