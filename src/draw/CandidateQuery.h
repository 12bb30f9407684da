#pragma once

#include "draw/CandidateRows.h"

class Database;
struct TPrize;

// Reading a prize's candidates from the Users table, in ID order (the random order is
// CandidateSet's). Every value goes in as a bound parameter or a validated whole
// number. Throws DbError.
namespace CandidateQuery {

// Users of the prize's list (all lists for 0) passing its zone filter; with
// `eachWinningOnce` only those whose number is not yet in Winners (void winners
// included, compared without case).
CandidateRows loadCandidates(Database& db, const TPrize& prize, bool eachWinningOnce);

// The users of one zone for a distribution rule: the prize's list and the winning
// rule apply, its zone filter does not (the rule names its zone).
CandidateRows loadZone(Database& db, const TPrize& prize, bool eachWinningOnce, qint64 zone);

} // namespace CandidateQuery
