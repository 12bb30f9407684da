/*
 * Turns the operator's prepared outcomes into shown winners. refreshDesignationIndex and
 * drawDistributionPicks produce number=photo lines from the candidates. place runs when a roll
 * stops and writes the picks and the designated numbers of the round into the RollingDisplay
 * through ShownNumbers. ShownNumbers keeps a case-folded number-to-position map in step with each
 * exchange and overwrite, so a number already shown is moved or skipped rather than shown a second
 * time.
 */
#include "draw/PreparedOutcomes.h"

#include "core/PrizeLines.h"
#include "core/SysPublic.h"
#include "draw/CandidateSet.h"
#include "draw/NumberLookup.h"
#include "graphics/RollingDisplay.h"
#include "platform/RandomSource.h"

#include <QSet>

namespace PreparedOutcomes {

QHash<QString, QString> refreshDesignationIndex(QStringList& index, const CandidateSet& set)
{
    QHash<QString, QString> photos;
    if (index.isEmpty())
        return photos;
    QHash<QByteArray, QList<int>> linesOf;   // number (UTF-8) → its lines in the index
    for (int i = 0; i < index.size(); ++i)
        linesOf[prizeLineKey(index[i]).toUtf8()].append(i);
    const CandidateRows& rows = set.rows();
    for (int row = 0; row < rows.size(); ++row) {
        const QByteArrayView number = rows.numberUtf8(row);
        const auto found = linesOf.constFind(QByteArray::fromRawData(number.data(), number.size()));
        if (found == linesOf.constEnd())
            continue;
        const QString text = rows.number(row);
        const QString photo = PhotoPath(rows.imageFile(row));
        photos.insert(text, photo);
        // Every index line naming this number is rewritten, so duplicate lines all get the same
        // photo path.
        for (int line : *found)
            index[line] = text + QLatin1Char('=') + photo;
    }
    return photos;
}

QStringList drawDistributionPicks(const std::vector<TDistributeRule>& rules, int round,
                                  const std::function<CandidateRows(qint64 zone)>& zoneRows,
                                  const QStringList& excludeList, RandomSource& random)
{
    const NumberLookup excluded(excludeList);
    QSet<qint64> taken;
    QStringList picks;
    for (const TDistributeRule& rule : rules) {
        // Rules for other rounds, and rules with a count of 0 or less, take nothing.
        if (rule.round != round || rule.count <= 0)
            continue;
        const CandidateRows rows = zoneRows(rule.zone);
        std::vector<int> pool;
        for (int row = 0; row < rows.size(); ++row)
            if (!excluded.contains(rows.number(row)))
                pool.push_back(row);
        // The first `count` places of a Fisher-Yates shuffle: a uniform sample in a
        // uniform order, without shuffling the rest.
        const int n = static_cast<int>(pool.size());
        // A zone with fewer eligible rows than the rule's count yields them all: count 5 over 3
        // rows draws 3.
        const int wanted = std::min(rule.count, n);
        for (int i = 0; i < wanted; ++i) {
            const int j = i + static_cast<int>(random.below(static_cast<std::uint64_t>(n - i)));
            std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
            const int row = pool[static_cast<std::size_t>(i)];
            // A row already taken by an earlier rule still uses up one of this rule's places, so
            // overlapping zones can yield fewer than count picks.
            if (!taken.contains(rows.id(row))) {
                taken.insert(rows.id(row));
                picks << rows.number(row) + QLatin1Char('=') + PhotoPath(rows.imageFile(row));
            }
        }
    }
    return picks;
}

namespace {

// Where each shown number stands, compared without case as participant numbers are
// everywhere else (the database, the walk): a designated "a01" is the shown "A01" and
// must not be placed a second time. Kept in step with the display's changes.
class ShownNumbers {
public:
    explicit ShownNumbers(RollingDisplay& display) : m_display(display)
    {
        for (int i = 0; i < display.Count(); ++i)
            m_positions.insert(key(display.Text(i)), i);
    }

    // Returns -1 when the number is not shown.
    int indexOf(const QString& number) const { return m_positions.value(key(number), -1); }

    void exchange(int i, int j)
    {
        m_display.Exchange(i, j);
        // Both positions are entered again after the swap, so the map follows the texts that
        // moved.
        m_positions.insert(key(m_display.Text(i)), i);
        m_positions.insert(key(m_display.Text(j)), j);
    }

    void overwrite(int i, const QString& number, const QString& photo)
    {
        const auto old = m_positions.constFind(key(m_display.Text(i)));
        // The old text's entry is removed only if it still points here; a duplicate text mapped to
        // another position keeps its entry.
        if (old != m_positions.constEnd() && *old == i)
            m_positions.erase(old);
        m_display.Overwrite(i, number, photo);
        m_positions.insert(key(number), i);
    }

private:
    static QString key(const QString& number) { return number.toCaseFolded(); }

    RollingDisplay& m_display;
    QHash<QString, int> m_positions;
};

void placePicks(RollingDisplay& display, const QStringList& picks)
{
    ShownNumbers shown(display);
    // Picks fill positions from the last one backwards, one per pick, until position 0 is used.
    int position = display.Count() - 1;
    for (const QString& pick : picks) {
        if (position < 0)
            break;
        const QString number = prizeLineKey(pick);
        const int shownAt = shown.indexOf(number);
        // A pick already on show is moved to the current position instead of being written a
        // second time.
        if (shownAt >= 0)
            shown.exchange(shownAt, position);
        else
            shown.overwrite(position, number, prizeLineValue(pick));
        --position;
    }
}

void placeDesignated(RollingDisplay& display, const Placement& placement)
{
    ShownNumbers shown(display);
    const int count = display.Count();
    int position = 0;
    for (const QString& line : placement.designated) {
        // Designated numbers fill from position 0 forward and stop once every position has been
        // written.
        if (position >= count)
            break;
        bool ok = false;
        const int round = prizeLineValue(line).trimmed().toInt(&ok);
        const QString number = prizeLineKey(line);
        // A line whose round is no whole number can never be due.
        if (!ok || round != placement.round || shown.indexOf(number) >= 0)
            continue;
        // The position advances only when a number is written, so skipped lines leave no gaps.
        shown.overwrite(position, number, placement.designatedPhotos.value(number));
        ++position;
    }
}

} // namespace

bool place(RollingDisplay& display, const Placement& placement, const std::function<bool()>& condition)
{
    // The condition is checked again before the designated list, so a lock key changed between the
    // two steps stops that step.
    if (!condition())
        return false;
    bool applied = false;
    // An empty display, or an added draw, takes neither list.
    const bool usable = display.Count() > 0 && !placement.added;
    if (usable && !placement.picks.isEmpty()) {
        placePicks(display, placement.picks);
        applied = true;
    }
    if (condition() && usable && !placement.designated.isEmpty()) {
        placeDesignated(display, placement);
        applied = true;
    }
    return applied;
}

} // namespace PreparedOutcomes
