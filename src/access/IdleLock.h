#pragma once

#include <QTime>

class Clock;

// Decides when the screen locks itself: after at least one and at most two wait times
// without a key press or mouse movement. Time is read from the clock's monotonic count,
// so changes of the wall clock (midnight, daylight saving, a corrected clock) do not
// matter.
class IdleLock {
public:
    // Starts idle, with the reference at the clock's present time.
    explicit IdleLock(const Clock& clock);

    // A key press or mouse movement anywhere in the program.
    void markActivity() { m_idle = false; }
    // The reference becomes now (after an unlock, a confirmed options dialog).
    void restart();

    // One timer tick. True when the lock dialog is to run now. A wait time of zero never
    // locks: that would lock again on the tick after every unlock.
    bool tick(bool enabled, const QTime& waitTime, bool locked);

    bool isIdle() const { return m_idle; }

    static qint64 waitMs(const QTime& waitTime);

private:
    const Clock& m_clock;
    qint64 m_referenceMs = 0;
    bool m_idle = true;
};
