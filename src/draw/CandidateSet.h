#pragma once

#include "draw/CandidateRows.h"
#include "draw/ChaChaStream.h"

#include <QByteArray>

#include <memory>
#include <vector>

class RandomSource;

// The candidates of one prize in a random order, with a cursor that the roll moves on
// from refresh to refresh. Each open takes a fresh 256-bit seed; the order of every
// pass over the rows is a uniformly random permutation from the ChaCha20 stream of
// that seed and the pass number, so a new pass never repeats the windows of the last
// and anyone holding the seed can replay every position. The display's shuffles and
// the distribution picks read their own streams of the same seed.
class CandidateSet {
public:
    // Takes the rows (in ID order, as the load reads them), draws a seed from the
    // source and orders the first pass.
    void open(CandidateRows rows, int prizeIndex, RandomSource& random);
    void close();

    bool isOpen() const { return m_open; }
    // The prize the set was loaded for (-1 when closed).
    int prizeIndex() const { return m_open ? m_prizeIndex : -1; }

    int size() const { return static_cast<int>(m_order.size()); }
    // The row at a position of the current pass's order.
    Candidate at(int position) const { return m_rows.at(rowAt(position)); }
    int rowAt(int position) const { return static_cast<int>(m_order[static_cast<std::size_t>(position)]); }
    // The rows in the order they were given (not the random order).
    const CandidateRows& rows() const { return m_rows; }

    // The row under the cursor, then the cursor moves on (to the first position of
    // the next pass, newly ordered, after the last).
    Candidate takeNext();
    // The same, giving the row's index in rows().
    int takeNextRow();
    int cursor() const { return m_cursor; }
    // How many full passes lie behind the cursor.
    qint64 pass() const { return m_pass; }
    // Positions taken since the open: pass × size + cursor. The step of a row is
    // what the trail records of it.
    qint64 step() const { return m_pass * size() + m_cursor; }

    // The seed of this load (empty when closed) and its commitment.
    const QByteArray& seed() const { return m_seed; }
    QByteArray commitment() const { return LoadSeed::commitment(m_seed); }
    // The stream for the display's own shuffles during this load.
    RandomSource& displayRandom() { return *m_display; }

    // The order of pass `pass` over `count` rows: Fisher–Yates from the last position
    // down, each swap partner drawn without bias from the stream "ordr"/pass.
    static std::vector<quint32> passOrder(const QByteArray& seed, qint64 pass, int count);

private:
    void orderPass();

    CandidateRows m_rows;
    std::vector<quint32> m_order;   // shuffling indices is far cheaper than rows
    QByteArray m_seed;
    std::unique_ptr<ChaChaStream> m_display;
    qint64 m_pass = 0;
    int m_cursor = 0;
    int m_prizeIndex = -1;
    bool m_open = false;
};
