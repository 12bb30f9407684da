/*
 * One roll refresh: the walk takes rows from the set's cursor onward, skips rows already seen in
 * this window and any excluded or designated numbers, adds the rest to the display, and optionally
 * records their steps.
 */
#include "draw/CandidateWalk.h"

#include "core/SysPublic.h"
#include "draw/CandidateSet.h"
#include "draw/NumberLookup.h"
#include "graphics/RollingDisplay.h"

#include <unordered_set>

namespace CandidateWalk {

int fill(CandidateSet& set, int count, RollingDisplay& display, const WalkExclusions* exclusions,
         std::vector<qint64>* steps)
{
    const int rows = set.size();
    // When the set has no more rows than `count`, designated numbers are kept, since skipping them
    // would leave the display short.
    const bool skipDesignated = exclusions && rows > count && !exclusions->designated.isEmpty();
    const bool skipExcluded = exclusions && !exclusions->excluded.isEmpty();
    const CandidateRows& all = set.rows();
    if (steps)
        steps->clear();
    std::unordered_set<int> visited;
    visited.reserve(static_cast<std::size_t>(std::min(rows, count * 2 + 16)));
    int added = 0;
    // The loop also stops once every row has been visited, so a set that is smaller than `count`,
    // or mostly excluded, cannot loop forever.
    while (added < count && static_cast<int>(visited.size()) < rows) {
        // The step is read before takeNextRow moves the cursor, so it is the position of the row
        // about to be taken.
        const qint64 step = set.step();
        const int row = set.takeNextRow();
        if (!visited.insert(row).second)
            continue;   // seen before the pass began anew
        const QString number = all.number(row);
        if (skipExcluded && exclusions->excluded.contains(number))
            continue;
        if (skipDesignated && exclusions->designated.contains(number))
            continue;
        display.Add(number, PhotoPath(all.imageFile(row)));
        if (steps)
            steps->push_back(step);
        ++added;
    }
    return added;
}

} // namespace CandidateWalk
