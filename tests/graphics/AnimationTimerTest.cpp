#include "graphics/AnimationTimer.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <vector>

namespace {

// Timers on a clock moved by hand; each pass of fireDue() is one wake-up.
class AnimationClockTest : public ::testing::Test {
protected:
    void SetUp() override { AnimationClock::instance().setClock(&clock); }
    void TearDown() override { AnimationClock::instance().setClock(nullptr); }

    // Moves the clock to `ms` and wakes the clock if anything is due by then; returns
    // the wake-up's time, -1 if none was due.
    qint64 wakeBy(qint64 ms)
    {
        const qint64 due = AnimationClock::instance().nextDueMs();
        if (due < 0 || due > ms) {
            clock.advanceMs(ms - clock.monotonicMs());
            return -1;
        }
        clock.advanceMs(due - clock.monotonicMs());
        AnimationClock::instance().fireDue();
        return due;
    }

    FakeClock clock;
};

struct Counted {
    explicit Counted(int intervalMs, std::vector<QString>* log, QString name)
    {
        timer.setInterval(intervalMs);
        QObject::connect(&timer, &AnimationTimer::timeout, [this, log, name] {
            ++ticks;
            log->push_back(name);
        });
    }
    AnimationTimer timer;
    int ticks = 0;
};

// Timers whose periods share a multiple wake together, on whole multiples of their
// periods; between those times each wakes on its own.
TEST_F(AnimationClockTest, TimersWithACommonMultipleTickInOnePass)
{
    clock.advanceMs(7);
    std::vector<QString> log;
    Counted marquee(20, &log, QStringLiteral("marquee"));
    Counted lights(180, &log, QStringLiteral("lights"));
    marquee.timer.start();
    lights.timer.start();

    std::vector<qint64> wakes;
    while (clock.monotonicMs() < 360) {
        const qint64 at = wakeBy(360);
        if (at >= 0)
            wakes.push_back(at);
    }
    // 20, 40, ... 360: the lights' 180 and 360 fall on marquee wake-ups.
    ASSERT_EQ(wakes.size(), 18u);
    for (size_t k = 0; k < wakes.size(); ++k)
        EXPECT_EQ(wakes[k], qint64(20 * (k + 1)));
    EXPECT_EQ(marquee.ticks, 18);
    EXPECT_EQ(lights.ticks, 2);
}

// A timer may take several ticks per wake-up; a late wake-up delivers them once, and
// the next one is back on the period's multiples.
TEST_F(AnimationClockTest, TicksPerWakeAndLateWakeUps)
{
    std::vector<QString> log;
    Counted marquee(10, &log, QStringLiteral("m"));
    marquee.timer.setTicksPerWake(2);
    marquee.timer.start();
    EXPECT_EQ(marquee.timer.interval(), 10);
    EXPECT_EQ(AnimationClock::instance().nextDueMs(), 20);

    clock.advanceMs(20);
    AnimationClock::instance().fireDue();
    EXPECT_EQ(marquee.ticks, 2);

    // Woken 75 ms late: two ticks, not eight, and the next wake-up at 120.
    clock.advanceMs(95);
    AnimationClock::instance().fireDue();
    EXPECT_EQ(marquee.ticks, 4);
    EXPECT_EQ(AnimationClock::instance().nextDueMs(), 120);

    // Nothing is due yet: a wake-up now delivers nothing.
    AnimationClock::instance().fireDue();
    EXPECT_EQ(marquee.ticks, 4);
}

// Stopping inside a tick ends that wake-up's ticks; a deleted timer is forgotten.
TEST_F(AnimationClockTest, StoppedOrDeletedTimersTickNoMore)
{
    std::vector<QString> log;
    Counted a(10, &log, QStringLiteral("a"));
    a.timer.setTicksPerWake(3);
    QObject::connect(&a.timer, &AnimationTimer::timeout, [&] { a.timer.stop(); });
    auto* b = new Counted(10, &log, QStringLiteral("b"));
    a.timer.start();
    b->timer.start();
    EXPECT_TRUE(a.timer.isActive());

    clock.advanceMs(30);
    AnimationClock::instance().fireDue();
    EXPECT_EQ(a.ticks, 1);
    EXPECT_FALSE(a.timer.isActive());
    EXPECT_EQ(b->ticks, 1);

    delete b;
    EXPECT_EQ(AnimationClock::instance().nextDueMs(), -1);
    clock.advanceMs(30);
    AnimationClock::instance().fireDue();
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
