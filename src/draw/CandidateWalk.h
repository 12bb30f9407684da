#pragma once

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
// the set from its cursor and wrapping round, visiting each row at most once.
// `exclusions` is null when the lists do not apply. Designated numbers are left out
// only when the set has more rows than `count`. Returns the number of entries added.
int fill(CandidateSet& set, int count, RollingDisplay& display, const WalkExclusions* exclusions);

} // namespace CandidateWalk
