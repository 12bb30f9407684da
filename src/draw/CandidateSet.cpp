/*
 * The set keeps the rows in load order and a shuffled index order per pass, and it is driven by a
 * cursor. open draws the seed and orders pass 0. takeNextRow moves the cursor and reorders the
 * rows on each wrap. close clears everything.
 */
#include "draw/CandidateSet.h"

#include "platform/RandomSource.h"

#include <numeric>

// The same seed, pass and count always give the same order, which is how AuditVerifier replays
// positions. The counter of the "ordr" stream is the pass number.
std::vector<quint32> CandidateSet::passOrder(const QByteArray& seed, qint64 pass, int count)
{
    std::vector<quint32> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0u);
    ChaChaStream stream(seed, "ordr", static_cast<std::uint64_t>(pass));
    stream.shuffle(order);
    return order;
}

void CandidateSet::open(CandidateRows rows, int prizeIndex, RandomSource& random)
{
    m_rows = std::move(rows);
    m_seed = LoadSeed::fresh(random);
    m_display = std::make_unique<ChaChaStream>(m_seed, "show", 0);
    m_pass = 0;
    orderPass();
    m_cursor = 0;
    m_prizeIndex = prizeIndex;
    m_open = true;
}

void CandidateSet::orderPass()
{
    m_order = passOrder(m_seed, m_pass, m_rows.size());
}

void CandidateSet::close()
{
    m_rows = {};
    m_order = {};
    m_seed.clear();
    m_display.reset();
    m_pass = 0;
    m_cursor = 0;
    m_prizeIndex = -1;
    m_open = false;
}

Candidate CandidateSet::takeNext()
{
    return m_rows.at(takeNextRow());
}

// With size 10 and the cursor at 9, this returns the row at 9, then sets the cursor to 0,
// increments the pass and shuffles the new pass.
int CandidateSet::takeNextRow()
{
    const int row = rowAt(m_cursor);
    if (++m_cursor >= size()) {
        m_cursor = 0;
        ++m_pass;
        orderPass();
    }
    return row;
}
