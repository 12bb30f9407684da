/*
 * Flips the void mark of winner rows inside one transaction and, when the audit trail is in use,
 * appends one record per prize and round listing the numbers that changed.
 */
#include "winners/WinnerVoids.h"

#include "db/Database.h"
#include "draw/AuditTrail.h"

#include <QDateTime>

#include <map>

namespace WinnerVoids {

namespace {

struct RoundChange {
    QString prizeName;
    QStringList numbers;
};

} // namespace

int mark(Database& db, const QList<qint64>& ids, bool voided)
{
    Transaction transaction = db.transaction();
    Statement read = db.prepare(QStringLiteral(
        "SELECT PrizeID, COALESCE(Prize, ''), COALESCE(BatchNo, 0), COALESCE(Number, '') FROM Winners "
        "WHERE ID = :id AND Invalid <> :voided"));
    Statement update = db.prepare(QStringLiteral("UPDATE Winners SET Invalid = :voided WHERE ID = :id"));
    std::map<std::pair<int, int>, RoundChange> rounds;   // (prize, round), in that order
    int changed = 0;
    for (const qint64 id : ids) {
        read.bind(":id", id);
        read.bind(":voided", voided);
        if (read.step()) {
            RoundChange& round = rounds[{read.columnInt(0), read.columnInt(2)}];
            round.prizeName = read.columnText(1);
            round.numbers << read.columnText(3);
            update.bind(":voided", voided);
            update.bind(":id", id);
            update.run();
            update.reset();
            ++changed;
        }
        read.reset();
    }
    // Records are written in ascending prize order, then round order, because the map sorts its
    // keys.
    if (changed > 0 && AuditTrail::inUse(db)) {
        const QDateTime now = QDateTime::currentDateTime();
        for (const auto& [key, round] : rounds)
            AuditTrail::appendVoid(db, key.first, round.prizeName, key.second, round.numbers, voided, now);
    }
    transaction.commit();
    return changed;
}

} // namespace WinnerVoids
