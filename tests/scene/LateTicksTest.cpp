#include "scene/LateTicks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct LateCase {
    const char* name;
    int periodMs;
    std::vector<qint64> tickTimes;   // after a start at 0
    int late;
    qint64 worst;
};

class LateTicksCases : public testing::TestWithParam<LateCase> {};

TEST_P(LateTicksCases, CountsTicksLaterThanThePeriodAndTheSlack)
{
    const LateCase& c = GetParam();
    LateTicks counter;
    counter.startedAt(0, c.periodMs);
    for (qint64 t : c.tickTimes)
        counter.tickedAt(t);
    EXPECT_EQ(counter.ticks(), int(c.tickTimes.size()));
    EXPECT_EQ(counter.late(), c.late);
    EXPECT_EQ(counter.worstMs(), c.worst);
}

INSTANTIATE_TEST_SUITE_P(
    Gaps, LateTicksCases,
    testing::Values(
        LateCase{"OnTime", 19, {19, 38, 57}, 0, 0},
        // 5 ms over the period is still on time; 6 ms is late.
        LateCase{"AtTheSlack", 19, {24, 54}, 1, 11},
        LateCase{"EarlyTicksAreNotLate", 19, {15, 30, 70}, 1, 21},
        // Each gap counts from the tick before, not from the start.
        LateCase{"OneLongStall", 10, {10, 20, 60, 70}, 1, 30}),
    [](const testing::TestParamInfo<LateCase>& info) { return info.param.name; });

TEST(LateTicks, OffByDefaultAndCountsNothingBeforeAStart)
{
    LateTicks counter;
    EXPECT_FALSE(counter.enabled());
    counter.started(19);
    counter.ticked();
    EXPECT_EQ(counter.ticks(), 0);   // off: the real clock is never read

    LateTicks measured;
    measured.tickedAt(100);          // no start yet: nothing to measure against
    EXPECT_EQ(measured.ticks(), 0);
    measured.startedAt(100, 19);
    measured.tickedAt(150);
    EXPECT_EQ(measured.late(), 1);
    measured.reset();
    EXPECT_EQ(measured.ticks(), 0);
    EXPECT_EQ(measured.late(), 0);
}

} // namespace
