#pragma once

#include "core/PrizeFile.h"
#include "draw/DrawStatus.h"

#include <QList>

// The order in which prizes are drawn: `lotteryOrder` 1 from the first prize to the
// last, 0 from the last to the first; both wrap round.
namespace DrawOrder {

// Every prize index, in draw order.
QList<int> sequence(qsizetype count, int lotteryOrder);

int next(int index, qsizetype count, int lotteryOrder);
int previous(int index, qsizetype count, int lotteryOrder);

// The first prize in draw order whose drawn count is below its total; 0 when all are
// finished.
int firstUnfinished(const TPrizeTable& prizes, int lotteryOrder);
bool allFinished(const TPrizeTable& prizes);

// The state after a prize is finished: another prize follows in draw order (with or
// without the winner list first, by `winnerListKind`), or the task is done.
DrawState endOfPrizeState(int index, qsizetype count, int lotteryOrder, int winnerListKind);

} // namespace DrawOrder
