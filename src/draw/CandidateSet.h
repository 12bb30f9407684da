#pragma once

#include "draw/CandidateRows.h"

#include <vector>

class RandomSource;

// The candidates of one prize in a random order fixed when the set is opened, with a
// cursor that the roll moves on from refresh to refresh. The order is a uniformly
// random permutation drawn from a freshly seeded source at every open, so no order
// is more likely than another and none can be predicted.
class CandidateSet {
public:
    // Takes the rows (in any order), reseeds the source and shuffles them.
    void open(CandidateRows rows, int prizeIndex, RandomSource& random);
    void close();

    bool isOpen() const { return m_open; }
    // The prize the set was loaded for (-1 when closed).
    int prizeIndex() const { return m_open ? m_prizeIndex : -1; }

    int size() const { return static_cast<int>(m_order.size()); }
    // The row at a position of the random order.
    Candidate at(int position) const { return m_rows.at(rowAt(position)); }
    int rowAt(int position) const { return static_cast<int>(m_order[static_cast<std::size_t>(position)]); }
    // The rows in the order they were given (not the random order).
    const CandidateRows& rows() const { return m_rows; }

    // The row under the cursor, then the cursor moves on (back to the first row after
    // the last). The set must not be empty.
    Candidate takeNext();
    int cursor() const { return m_cursor; }

private:
    CandidateRows m_rows;
    std::vector<quint32> m_order;   // shuffling indices is far cheaper than rows
    int m_cursor = 0;
    int m_prizeIndex = -1;
    bool m_open = false;
};
