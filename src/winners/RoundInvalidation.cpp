/*
 * Holds the queries and texts of the winner-voiding dialog. rounds and winnersOf read only rows
 * not marked Invalid. The choice helpers turn row counts into combo items and per-round counts,
 * and markTicked passes the ticked IDs to WinnerVoids.
 */
#include "winners/RoundInvalidation.h"

#include "db/Database.h"
#include "winners/WinnerVoids.h"

#include <algorithm>

QString TPrizeItem::caption() const
{
    // Example: prize 一等奖 with batch 2 gives 一等奖(第2批).
    return QStringLiteral("%1(第%2批)").arg(prize).arg(batchNo);
}

namespace RoundInvalidation {

QList<TPrizeItem> rounds(Database& db, int lotteryOrder)
{
    // BatchNo DESC in both orders puts the latest round of each prize first.
    const QString order = lotteryOrder == 1 ? QStringLiteral(" ORDER BY PrizeID DESC, BatchNo DESC")
                                            : QStringLiteral(" ORDER BY PrizeID, BatchNo DESC");
    // DISTINCT gives one item per prize and round, however many winners the round has.
    Statement q = db.prepare(QStringLiteral("SELECT DISTINCT PrizeID, BatchNo, Prize FROM Winners WHERE NOT Invalid")
                             + order);
    QList<TPrizeItem> items;
    while (q.step())
        items.append({q.columnText(2), q.columnInt(0), q.columnInt(1)});
    return items;
}

QList<RoundWinner> winnersOf(Database& db, int prizeId, int batchNo)
{
    Statement q = db.prepare(QStringLiteral(
        "SELECT ID, Number FROM Winners WHERE PrizeID = :prize AND BatchNo = :batch AND NOT Invalid ORDER BY ID"));
    q.bind(":prize", prizeId);
    q.bind(":batch", batchNo);
    QList<RoundWinner> winners;
    while (q.step())
        winners.append({q.columnInt64(0), q.columnText(1), false});
    // A lone winner comes pre-ticked, so OK works without a click.
    if (winners.size() == 1)
        winners.first().ticked = true;
    return winners;
}

QString columnCaption(const TPrizeItem& item, int rows)
{
    return QStringLiteral("%1 中奖者(共%2名)").arg(item.caption()).arg(rows);
}

QStringList perDrawChoices(int rows)
{
    QStringList choices{QStringLiteral("一次性全部抽完")};
    // With 0 rows the list holds only the all-at-once item.
    for (int k = 1; k <= rows; ++k)
        choices << QStringLiteral("每次抽%1个名额").arg(k);
    return choices;
}

int perDrawCount(int choice, int ticked)
{
    // Example: choice 5 with 3 ticked gives 3, and choice 0 or below gives all 3.
    return choice <= 0 ? ticked : std::min(choice, ticked);
}

int markTicked(Database& db, const QList<RoundWinner>& winners)
{
    QList<qint64> ticked;
    for (const RoundWinner& w : winners)
        if (w.ticked)
            ticked << w.id;
    WinnerVoids::mark(db, ticked, true);
    // Returns how many IDs were sent to WinnerVoids::mark, counted before marking.
    return int(ticked.size());
}

QString resultMessage(int count, bool addedDraw)
{
    QString text = QStringLiteral("成功作废%1个中奖名额！").arg(count);
    if (addedDraw)
        text += QStringLiteral("准备补抽%1个名额。").arg(count);
    return text;
}

QString explanation(const QString& checkBoxCaption)
{
    // The points of the text are separated by carriage returns.
    return QStringLiteral("1、作废后的名额可以在 \"中奖名单管理\" 中查看和取消作废。\r"
                          "2、已作废的名额不再参与其它奖项的抽奖。\r"
                          "3、如果需要补抽名额，请选中 \"")
        + checkBoxCaption + QStringLiteral("\"，也可以在 \"任务菜单\" 选择 \"补抽中奖名额\"。");
}

} // namespace RoundInvalidation
