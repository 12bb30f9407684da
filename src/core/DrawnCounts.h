#pragma once

#include "core/PrizeFile.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

class Database;

// A prize whose drawn count in the prize file disagreed with the winners stored for it.
struct DrawnCountCorrection {
    int prizeIndex = 0;
    QString prizeName;
    int stored = 0;     // the count the prize file held
    int recorded = 0;   // the places the database holds, now the count

    bool operator==(const DrawnCountCorrection&) const = default;
};

// The winners table is the record of what was drawn: a round's rows are committed
// before its count reaches the prize file, so a crash in between leaves the count
// short (and the prize over-drawn on the next run). This sets every prize's drawn
// count to its places drawn in normal draws: rows of Winners with PrizeID = its
// position and Added = 0, void ones included (voiding a winner keeps the place drawn;
// added draws never count). Corrected counts are written into the store, not to its
// file. Throws DbError.
std::vector<DrawnCountCorrection> reconcileDrawnCounts(Database& db, TPrizeTable& prizes,
                                                       TIniFileEx& prizeStore);

// The lines the draw log gets for the corrections, one per prize.
QStringList drawnCountCorrectionLines(const std::vector<DrawnCountCorrection>& corrections,
                                      const QDateTime& time);
