/*
 * Creates the demonstration task. It replaces the prize table with three prizes whose per-round
 * count equals their total and saves them to the prize store. It then adds 30 participants with
 * distinct six-digit numbers, but only when the Users table is empty.
 */
#include "draw/SampleTask.h"

#include "db/Database.h"
#include "platform/RandomSource.h"

#include <QSet>

namespace SampleTask {

namespace {

TPrize samplePrize(const QString& name, const QString& item, const QString& picture, int total,
                   int fontSize)
{
    TPrize prize;
    prize.Name = name;
    prize.PrizeName = item;
    prize.PictureName = picture;
    prize.Total = total;
    // EachDraw equals Total, so each sample prize is drawn in a single round.
    prize.EachDraw = total;
    prize.FontSize = fontSize;
    return prize;
}

void addParticipants(Database& db, RandomSource& random)
{
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM Users"));
    // Any existing participant leaves the table untouched.
    if (count.step() && count.columnInt64(0) > 0)
        return;

    Transaction transaction = db.transaction();
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:Number, 1)"));
    // Numbers are unique: a number drawn twice is drawn again.
    QSet<int> used;
    // Loops until 30 distinct values are in use; a value drawn again is skipped and does not
    // count.
    while (used.size() < 30) {
        const int value = random.between(0, 999999);
        if (used.contains(value))
            continue;
        used.insert(value);
        // Zero-padded to six digits: 4207 is stored as "004207".
        insert.bind(":Number", QStringLiteral("%1").arg(value, 6, 10, QLatin1Char('0')));
        insert.run();
        insert.reset();
    }
    transaction.commit();
}

} // namespace

void create(TPrizeTable& prizes, TIniFileEx& prizeStore, Database& db, RandomSource& random)
{
    prizes = {
        samplePrize(QStringLiteral("一等奖"), QStringLiteral("苹果ipod"), QStringLiteral("苹果ipod.png"), 1, 70),
        samplePrize(QStringLiteral("二等奖"), QStringLiteral("行李包"), QStringLiteral("行李包.png"), 4, 0),
        samplePrize(QStringLiteral("三等奖"), QStringLiteral("优盘1个"), QStringLiteral("优盘.png"), 10, 0),
    };
    // The prize table is assigned before the save, so it stays filled in memory even when saving
    // throws.
    savePrizes(prizeStore, prizes);
    addParticipants(db, random);
}

} // namespace SampleTask
