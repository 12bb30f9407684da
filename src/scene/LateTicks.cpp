/*
 * Counts timer ticks that arrive more than the slack after their period. started stamps a clock,
 * and each tick is compared with the previous one plus the period.
 */
#include "scene/LateTicks.h"

#include <cstdio>
#include <cstdlib>

LateTicks& LateTicks::roll()
{
    // The environment is read once, on the first call, and this static's destructor prints the
    // report at exit.
    static LateTicks counter(std::getenv("SORTIVO_LATE_FRAMES") != nullptr);
    return counter;
}

LateTicks::~LateTicks()
{
    if (m_report)
        std::fprintf(stderr, "roll ticks: %d, later than their period by more than %d ms: %d (worst %lld ms late)\n",
                     m_ticks, kSlackMs, m_late, static_cast<long long>(m_worstMs));
}

void LateTicks::started(int periodMs)
{
    if (!m_enabled)
        return;
    m_clock.start();
    startedAt(0, periodMs);
}

void LateTicks::ticked()
{
    if (m_enabled && m_clock.isValid())
        tickedAt(m_clock.elapsed());
}

void LateTicks::reset()
{
    m_ticks = 0;
    m_late = 0;
    m_worstMs = 0;
}

void LateTicks::startedAt(qint64 nowMs, int periodMs)
{
    m_lastMs = nowMs;
    m_periodMs = periodMs;
}

void LateTicks::tickedAt(qint64 nowMs)
{
    if (m_lastMs < 0)
        return;
    // Last tick at 100, period 40, tick at 147: the tick is 7 ms late and counts as late.
    const qint64 lateBy = nowMs - m_lastMs - m_periodMs;
    m_lastMs = nowMs;
    ++m_ticks;
    if (lateBy > m_worstMs)
        m_worstMs = lateBy;
    if (lateBy > kSlackMs)
        ++m_late;
}
