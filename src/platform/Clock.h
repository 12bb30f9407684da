#pragma once

#include <QDateTime>
#include <QElapsedTimer>

// Time as the program sees it: a monotonic millisecond count for intervals (never
// jumps with the wall clock) and the local wall time for records and logs.
class Clock {
public:
    virtual ~Clock() = default;
    virtual qint64 monotonicMs() const = 0;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    SystemClock();
    qint64 monotonicMs() const override;
    QDateTime now() const override;

private:
    QElapsedTimer m_elapsed;
};

// A clock that moves only when told, for tests.
class FakeClock final : public Clock {
public:
    explicit FakeClock(const QDateTime& start = QDateTime(QDate(2024, 1, 2), QTime(10, 0, 0)))
        : m_now(start) {}
    qint64 monotonicMs() const override { return m_ms; }
    QDateTime now() const override { return m_now; }

    void advanceMs(qint64 ms)
    {
        m_ms += ms;
        m_now = m_now.addMSecs(ms);
    }
    void advanceSeconds(double seconds) { advanceMs(static_cast<qint64>(seconds * 1000)); }

private:
    qint64 m_ms = 0;
    QDateTime m_now;
};
