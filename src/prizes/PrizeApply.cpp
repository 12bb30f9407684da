/*
 * Turns edited prize rows into the live prize table. It refuses when a number is designated twice
 * or a prize with winners was dropped, and moves winner rows in the Winners table to follow prizes
 * that moved or were renamed, inside a transaction. It writes the prize store before committing,
 * and only then replaces the in-memory table and designation index. appendPrize skips the database
 * and only writes the store and updates memory. writeTable restores the store's lines whenever
 * saving throws.
 */
#include "prizes/PrizeApply.h"

#include "core/IniFilesEx.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Transaction.h"
#include "platform/Prompts.h"

#include <QHash>

namespace {

// Prize positions that have winner rows, with the stored prize name.
QHash<int, QString> prizesWithWinners(Database& db)
{
    QHash<int, QString> ids;
    // Grouping yields one name per PrizeID. Only the key set is used afterwards, by the deletion
    // check and the move loop; the name value is not read.
    Statement q = db.prepare(QStringLiteral("SELECT PrizeID, MIN(Prize) FROM Winners GROUP BY PrizeID"));
    while (q.step())
        ids.insert(q.columnInt(0), q.columnText(1));
    return ids;
}

void rebuildIndex(const TPrizeTable& prizes, QStringList& index)
{
    // Cleared first so designations of prizes that were removed or edited do not linger in the
    // combined list.
    index.clear();
    for (const TPrize& p : prizes)
        index << p.DefaultList;
}

// Writes the table to the store and its file; on failure puts the store back as it was.
void writeTable(TIniFileEx& store, const TPrizeTable& table)
{
    // The snapshot is taken before saving, so any exception from savePrizes puts the store back
    // line for line before it is rethrown.
    const QStringList before = store.toLines();
    try {
        savePrizes(store, table);
    } catch (...) {
        store.fromLines(before);
        throw;
    }
}

} // namespace

bool applyPrizeRows(const PrizeRows& rows, PrizeTableTarget t)
{
    // Names are trimmed before the duplicate check, and before the move loop compares them with
    // the current names.
    TPrizeTable table = tableOfRows(rows);
    for (TPrize& p : table)
        p.Name = p.Name.trimmed();

    const QStringList repeated = repeatedDesignations(table);
    for (const QString& number : repeated)
        t.prompts.InfoBox(QStringLiteral("内定中奖者\"%1\"重复定义，请核对！").arg(number));
    // Every duplicated number gets its own prompt before the whole apply is refused.
    if (!repeated.isEmpty())
        return false;

    const QHash<int, QString> withWinners = prizesWithWinners(t.db);
    // Rows with origin below zero are new prizes and have no former position to map.
    QHash<int, int> newPosition;   // origin -> row
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].origin >= 0)
            newPosition.insert(rows[i].origin, i);
    for (auto it = withWinners.cbegin(); it != withWinners.cend(); ++it) {
        // Winner positions outside the current table are skipped. A position with winners that no
        // row keeps as its origin is a deleted prize, and it is refused before anything is
        // written.
        if (it.key() < 0 || it.key() >= t.prizes.size() || newPosition.contains(it.key()))
            continue;
        t.prompts.InfoBox(QStringLiteral("奖项\"%1\"已有中奖记录，不能删除！").arg(t.prizes[it.key()].Name));
        return false;
    }

    Transaction transaction = t.db.transaction();
    // Park the moved rows on negative positions first, so no two prizes meet midway.
    Statement park = t.db.prepare(QStringLiteral("UPDATE Winners SET PrizeID = :parked WHERE PrizeID = :old"));
    Statement place = t.db.prepare(
        QStringLiteral("UPDATE Winners SET PrizeID = :new, Prize = :name WHERE PrizeID = :parked"));
    QList<int> parked;
    // Prizes 0 and 1 swapped give rows with origin 1 at row 0 and origin 0 at row 1. Parking moves
    // PrizeID 1 to -1 and PrizeID 0 to -2, then placing sets -1 to 0 and -2 to 1. A direct update
    // would merge both prizes' winners on 0.
    for (auto it = newPosition.cbegin(); it != newPosition.cend(); ++it) {
        const int origin = it.key(), row = it.value();
        if (!withWinners.contains(origin) || origin >= t.prizes.size())
            continue;
        // A prize at its old position with an unchanged name needs no rewrite.
        if (origin == row && t.prizes[origin].Name == table[row].Name)
            continue;
        park.bind(":parked", -1 - row);
        park.bind(":old", origin);
        park.run();
        park.reset();
        parked << row;
    }
    for (int row : parked) {
        place.bind(":new", row);
        place.bind(":name", table[row].Name);
        place.bind(":parked", -1 - row);
        place.run();
        place.reset();
    }
    // If writing the store throws, commit is never reached and writeTable has already restored the
    // store.
    writeTable(t.store, table);
    transaction.commit();

    // Memory is updated only after both the file and the database succeeded.
    t.prizes = table;
    rebuildIndex(t.prizes, t.designationIndex);
    return true;
}

void appendPrize(const TPrize& prize, PrizeTableTarget t)
{
    // Works on a copy, so a throwing write leaves t.prizes and the index as they were. Only the
    // appended copy's name is trimmed.
    TPrizeTable table = t.prizes;
    table.append(prize);
    table.last().Name = prize.Name.trimmed();
    writeTable(t.store, table);
    t.prizes = table;
    rebuildIndex(t.prizes, t.designationIndex);
}
