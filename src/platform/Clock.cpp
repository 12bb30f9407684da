/*
 * Measures intervals from construction with an elapsed timer, and gives wall time as the current
 * local time.
 */
#include "platform/Clock.h"

SystemClock::SystemClock()
{
    m_elapsed.start();
}

qint64 SystemClock::monotonicMs() const
{
    return m_elapsed.elapsed();
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}
