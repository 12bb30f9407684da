#include "draw/CandidateWalk.h"

#include "core/SysPublic.h"
#include "draw/CandidateSet.h"
#include "draw/NumberLookup.h"
#include "graphics/RollingDisplay.h"

namespace CandidateWalk {

int fill(CandidateSet& set, int count, RollingDisplay& display, const WalkExclusions* exclusions)
{
    const int rows = set.size();
    const bool skipDesignated = exclusions && rows > count && !exclusions->designated.isEmpty();
    const bool skipExcluded = exclusions && !exclusions->excluded.isEmpty();
    int added = 0;
    for (int visited = 0; added < count && visited < rows; ++visited) {
        const Candidate row = set.takeNext();
        if (skipExcluded && exclusions->excluded.contains(row.number))
            continue;
        if (skipDesignated && exclusions->designated.contains(row.number))
            continue;
        display.Add(row.number, PhotoPath(row.imageFile));
        ++added;
    }
    return added;
}

} // namespace CandidateWalk
