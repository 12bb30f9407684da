/*
 * Finds and withdraws the last recorded round. load takes the prize and round of the highest
 * winner ID and collects every row of that round, void ones included. apply deletes those rows,
 * records the undo when the task keeps an audit trail, and then lowers the prize's drawn count in
 * memory and in the prize file.
 */
#include "winners/UndoRound.h"

#include "db/Database.h"
#include "draw/AuditTrail.h"
#include "winners/WinnerList.h"

#include <QDateTime>

#include <algorithm>

QString LastRound::columnCaption() const
{
    if (isEmpty())
        return QStringLiteral("中奖者");
    return QStringLiteral("%1(第%2批) 中奖者").arg(prize).arg(batchNo);
}

QString LastRound::countLabel() const
{
    return QStringLiteral("共%1条记录").arg(count());
}

namespace UndoRound {

LastRound load(Database& db)
{
    LastRound round;
    // The highest ID is the winner recorded last.
    Statement last = db.prepare(QStringLiteral("SELECT PrizeID, BatchNo FROM Winners ORDER BY ID DESC LIMIT 1"));
    if (!last.step())
        return round;
    round.prizeId = last.columnInt(0);
    round.batchNo = last.columnInt(1);

    // Void rows get "(已作废)" appended, and a null number becomes an empty string before that.
    Statement rows = db.prepare(QStringLiteral(
        "SELECT Prize, COALESCE(Number, '') || CASE WHEN Invalid THEN '(已作废)' ELSE '' END, Added "
        "FROM Winners WHERE PrizeID = :prize AND BatchNo IS :batch ORDER BY ID"));
    rows.bind(":prize", round.prizeId);
    // Winners from before rounds were numbered have none.
    if (last.isNull(1))
        rows.bindNull(":batch");
    else
        rows.bind(":batch", round.batchNo);
    while (rows.step()) {
        round.prize = rows.columnText(0);
        round.numbers << rows.columnText(1);
        // Example: 3 rows with one from an added draw give normalRows 2.
        if (!rows.columnBool(2))
            ++round.normalRows;
    }
    return round;
}

void apply(Database& db, TPrizeTable& prizes, TIniFileEx& prizeStore, const LastRound& round)
{
    if (round.isEmpty())
        return;
    Transaction transaction = db.transaction();
    Statement remove = db.prepare(QStringLiteral("DELETE FROM Winners WHERE PrizeID = :prize AND BatchNo IS :batch"));
    remove.bind(":prize", round.prizeId);
    if (round.batchNo > 0)
        remove.bind(":batch", round.batchNo);
    else
        remove.bindNull(":batch");
    remove.run();
    // A task with an audit trail records the withdrawn round with the deletion, so a
    // replay no longer expects its winners.
    Statement trail = db.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM AuditTrail)"));
    if (trail.step() && trail.columnBool(0))
        AuditTrail::appendAuditEvent(db, QStringLiteral("undo"),
                                     {{QStringLiteral("prize"), round.prizeId}, {QStringLiteral("round"), round.batchNo}},
                                     QDateTime::currentDateTime());
    transaction.commit();

    // Looks the prize up by position and name; it is null when that position now holds another
    // prize.
    const TPrize* found = WinnerList::prizeOf(prizes, round.prizeId, round.prize);
    if (!found || round.normalRows == 0)
        return;
    TPrize& prize = prizes[round.prizeId];
    // Example: Accumul 5 with 2 normal rows becomes 3; Accumul 1 stops at 0.
    prize.Accumul = std::max(0, prize.Accumul - round.normalRows);
    storeDrawnCount(prizeStore, prize);
}

} // namespace UndoRound
