#pragma once

#include <QtGlobal>

#include <vector>

class CandidateSet;
class NumberLookup;
class RollingDisplay;

// The numbers a roll leaves out while the designation condition holds: the prize's
// excluded list, and every designated number (they only appear through placement).
struct WalkExclusions {
    const NumberLookup& excluded;
    const NumberLookup& designated;
};

namespace CandidateWalk {

// One refresh of the roll: adds up to `count` entries to the (cleared) display, walking
// the set from its cursor on, visiting each row at most once: a window that runs into
// the next pass skips the rows it has already visited. `exclusions` is null when the
// lists do not apply. Designated numbers are left out only when the set has more rows
// than `count`. Returns the number of entries added; `steps`, when given, receives the
// set's step (CandidateSet::step) of each added entry, in display order.
int fill(CandidateSet& set, int count, RollingDisplay& display, const WalkExclusions* exclusions,
         std::vector<qint64>* steps = nullptr);

} // namespace CandidateWalk
