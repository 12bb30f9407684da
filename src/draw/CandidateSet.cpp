#include "draw/CandidateSet.h"

#include "platform/RandomSource.h"

#include <numeric>

void CandidateSet::open(CandidateRows rows, int prizeIndex, RandomSource& random)
{
    m_rows = std::move(rows);
    m_order.resize(static_cast<std::size_t>(m_rows.size()));
    std::iota(m_order.begin(), m_order.end(), 0u);
    random.reseed();
    random.shuffle(m_order);
    m_cursor = 0;
    m_prizeIndex = prizeIndex;
    m_open = true;
}

void CandidateSet::close()
{
    m_rows = {};
    m_order = {};
    m_cursor = 0;
    m_prizeIndex = -1;
    m_open = false;
}

Candidate CandidateSet::takeNext()
{
    const int position = m_cursor;
    m_cursor = m_cursor + 1 < size() ? m_cursor + 1 : 0;
    return at(position);
}
