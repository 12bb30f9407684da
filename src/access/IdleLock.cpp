#include "access/IdleLock.h"

#include "platform/Clock.h"

IdleLock::IdleLock(const Clock& clock) : m_clock(clock)
{
    restart();
}

void IdleLock::restart()
{
    m_referenceMs = m_clock.monotonicMs();
}

qint64 IdleLock::waitMs(const QTime& waitTime)
{
    return waitTime.isValid() ? waitTime.msecsSinceStartOfDay() : 0;
}

bool IdleLock::tick(bool enabled, const QTime& waitTime, bool locked)
{
    const qint64 wait = waitMs(waitTime);
    if (!enabled || locked || wait <= 0)
        return false;

    const qint64 now = m_clock.monotonicMs();
    if (now - m_referenceMs < wait)
        return false;

    // Each expiry starts a new period; input during the period just ended keeps the
    // screen open for one more.
    m_referenceMs = now;
    if (m_idle)
        return true;
    m_idle = true;
    return false;
}
