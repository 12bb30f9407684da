#pragma once

#include <QtGlobal>

#include <algorithm>

// The arithmetic of a bulk operation's progress bar: about a hundred steps whatever the
// number of items.
class ProgressSteps {
public:
    // Items per step: total div 100, at least 1; the bar runs 0 .. total div step.
    void begin(qint64 total)
    {
        m_step = qMax<qint64>(1, total / 100);
        m_maximum = int(qMax<qint64>(0, total) / m_step);
        m_position = 0;
    }
    // True when the bar advanced by one (index is a multiple of the step).
    bool step(qint64 index)
    {
        if (index % m_step != 0)
            return false;
        ++m_position;
        return true;
    }

    // For work that reports how much is done rather than each index: the bar stands at
    // done div step. True when it moved.
    bool moveTo(qint64 done)
    {
        const int position = int(std::min<qint64>(m_maximum, done / m_step));
        if (position == m_position)
            return false;
        m_position = position;
        return true;
    }

    qint64 stepSize() const { return m_step; }
    int maximum() const { return m_maximum; }
    int position() const { return m_position; }

private:
    qint64 m_step = 1;
    int m_maximum = 0;
    int m_position = 0;
};
