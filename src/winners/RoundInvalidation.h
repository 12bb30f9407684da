#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Database;

// One round that still has valid winners, as the invalidation dialog lists it.
struct TPrizeItem {
    QString prize;
    int prizeId = 0;
    int batchNo = 0;

    QString caption() const;   // "一等奖(第2批)"
};

// A valid winner of the chosen round and whether the operator ticked it.
struct RoundWinner {
    qint64 id = 0;
    QString number;
    bool ticked = false;
};

namespace RoundInvalidation {

// Rounds with valid winners, the latest round of each prize first; the prizes by
// position, the last first when LotteryOrder is 1. Throws DbError.
QList<TPrizeItem> rounds(Database& db, int lotteryOrder);
// The round's valid winners in recording order; a lone winner comes ticked.
QList<RoundWinner> winnersOf(Database& db, int prizeId, int batchNo);

// "一等奖(第2批) 中奖者(共3名)".
QString columnCaption(const TPrizeItem& item, int rows);
// "一次性全部抽完", then "每次抽1个名额" up to the row count.
QStringList perDrawChoices(int rows);
// The per-round count of the added draw for the chosen item, at most the ticked count.
int perDrawCount(int choice, int ticked);

// Marks the ticked winners void in one transaction (with their audit record when the
// task keeps a trail); returns how many. Throws DbError (then none is marked).
int markTicked(Database& db, const QList<RoundWinner>& winners);

// The balloon after the dialog: "成功作废2个中奖名额！" and, with an added draw,
// "准备补抽2个名额。".
QString resultMessage(int count, bool addedDraw);
// The dialog's "说明" text; `checkBoxCaption` is the added-draw box's caption.
QString explanation(const QString& checkBoxCaption);

} // namespace RoundInvalidation
