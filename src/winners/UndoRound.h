#pragma once

#include "core/PrizeFile.h"

#include <QString>
#include <QStringList>

class Database;

// The last recorded round: the prize and round of the winner recorded last, and all
// of that round's winners ("(已作废)" after a void one).
struct LastRound {
    int prizeId = -1;
    int batchNo = 0;
    QString prize;
    QStringList numbers;
    int normalRows = 0;   // rows of a normal draw: the places the prize gets back

    int count() const { return static_cast<int>(numbers.size()); }
    bool isEmpty() const { return numbers.isEmpty(); }
    // "一等奖(第2批) 中奖者", or "中奖者" without a round.
    QString columnCaption() const;
    QString countLabel() const;
};

namespace UndoRound {

// Throws DbError.
LastRound load(Database& db);

// Deletes the round's winners in one transaction; only when that succeeded is the
// prize's drawn count lowered by the round's normal-draw rows (never below 0) and
// written to the prize file. Rows of an added draw never counted there, and a prize
// whose position now holds another prize is left alone. Throws DbError (nothing
// changed) or IniError (the rows are gone, the count is lowered in memory).
void apply(Database& db, TPrizeTable& prizes, TIniFileEx& prizeStore, const LastRound& round);

} // namespace UndoRound
