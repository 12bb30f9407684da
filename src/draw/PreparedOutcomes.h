#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CandidateRows;
class CandidateSet;
class RandomSource;
class RollingDisplay;
struct TDistributeRule;

// The outcomes the operator prepared for a prize: designated winners per round and
// winners taken by zone quota, put into the shown entries when a roll stops.
namespace PreparedOutcomes {

// Rewrites every line of the designation index whose number is a candidate of the set
// (exact match) to number=photo path. Returns those numbers with their photo paths.
QHash<QString, QString> refreshDesignationIndex(QStringList& index, const CandidateSet& set);

// The distribution picks of a round, lines number=photo path: for each rule of that
// round, the first `count` rows of a uniformly random order of its zone's rows
// (`zoneRows(zone)`), leaving out excluded numbers; a row taken by an earlier rule is
// not taken twice.
QStringList drawDistributionPicks(const std::vector<TDistributeRule>& rules, int round,
                                  const std::function<CandidateRows(qint64 zone)>& zoneRows,
                                  const QStringList& excludeList, RandomSource& random);

struct Placement {
    const QStringList& picks;                       // number=photo path
    const QStringList& designated;                  // the prize's list, number=round
    const QHash<QString, QString>& designatedPhotos;
    int round = 1;                                  // the prize's current round
    bool added = false;                             // added draws take no prepared outcome
};

// Puts the prepared outcomes into the shown entries, while `condition()` holds: the
// picks from the last position backwards (a pick already shown is moved there), then
// the designated numbers of the round from the first position on. Returns whether
// either list applied (it was not empty), whether or not an entry changed.
bool place(RollingDisplay& display, const Placement& placement, const std::function<bool()>& condition);

} // namespace PreparedOutcomes
