/*
 * Rebuilds each prize's drawn count from the winners table, updates the prizes and their store
 * entries where the count differs, and returns one record per change. Those records can then be
 * turned into log lines that all carry the same timestamp.
 */
#include "core/DrawnCounts.h"

#include "db/Database.h"

#include <QHash>

std::vector<DrawnCountCorrection> reconcileDrawnCounts(Database& db, TPrizeTable& prizes,
                                                       TIniFileEx& prizeStore)
{
    // Maps each prize position to its count of normal-draw rows; COALESCE makes a NULL Added count
    // as a normal draw.
    QHash<qint64, int> recorded;
    Statement query = db.prepare(QStringLiteral(
        "SELECT PrizeID, COUNT(*) FROM Winners WHERE COALESCE(Added, 0) = 0 GROUP BY PrizeID"));
    while (query.step())
        recorded.insert(query.columnInt64(0), query.columnInt(1));

    std::vector<DrawnCountCorrection> corrections;
    for (int i = 0; i < prizes.size(); ++i) {
        TPrize& prize = prizes[i];
        // A prize with no winner rows is absent from the map and gets 0; rows whose PrizeID lies
        // past the table's end are never looked at.
        const int count = recorded.value(i, 0);
        if (prize.Accumul == count)
            continue;
        corrections.push_back({i, prize.Name, prize.Accumul, count});
        // The in-memory prize and its store entry take the same value, so later reads from either
        // agree.
        prize.Accumul = count;
        prizeStore.writeInteger(prize.Name, QStringLiteral("Accumul"), count);
    }
    return corrections;
}

QStringList drawnCountCorrectionLines(const std::vector<DrawnCountCorrection>& corrections,
                                      const QDateTime& time)
{
    QStringList lines;
    // The timestamp is formatted once and shared, so every line of one reconciliation shows the
    // same time.
    const QString when = time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    for (const DrawnCountCorrection& c : corrections)
        lines << QStringLiteral(" 已抽名额校正: 奖项名称:%1  奖项文件:%2  中奖记录:%3  校正时间:%4")
                     .arg(c.prizeName, QString::number(c.stored), QString::number(c.recorded), when);
    return lines;
}
