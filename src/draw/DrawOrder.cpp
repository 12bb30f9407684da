/*
 * Order arithmetic over the prize table. sequence lists the indices forward or backward, and next
 * and previous step through them with wrap-around. The finish checks compare each prize's Accumul
 * with its Total. endOfPrizeState picks the state that follows a finished prize from its place in
 * the order and from the winner-list setting.
 */
#include "draw/DrawOrder.h"

namespace DrawOrder {

QList<int> sequence(qsizetype count, int lotteryOrder)
{
    QList<int> order;
    order.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        order << static_cast<int>(lotteryOrder == 1 ? i : count - 1 - i);
    return order;
}

int next(int index, qsizetype count, int lotteryOrder)
{
    if (count <= 0)
        return 0;
    const int n = static_cast<int>(count);
    const int step = lotteryOrder == 1 ? 1 : -1;
    // Adding n before the second modulo keeps the result non-negative: index 0, step -1, n 3 gives
    // ((-1)%3+3)%3 = 2.
    return ((index + step) % n + n) % n;
}

int previous(int index, qsizetype count, int lotteryOrder)
{
    // Passing the opposite order flag makes next step one place the other way.
    return next(index, count, lotteryOrder == 1 ? 0 : 1);
}

int firstUnfinished(const TPrizeTable& prizes, int lotteryOrder)
{
    for (int index : sequence(prizes.size(), lotteryOrder))
        if (prizes[index].Accumul < prizes[index].Total)
            return index;
    return 0;
}

bool allFinished(const TPrizeTable& prizes)
{
    for (const TPrize& prize : prizes)
        if (prize.Accumul < prize.Total)
            return false;
    return true;
}

DrawState endOfPrizeState(int index, qsizetype count, int lotteryOrder, int winnerListKind)
{
    // Order 1 ends at the last index and any other order ends at index 0, so only those positions
    // lead to AllDone or Closing.
    const bool furtherPrize = lotteryOrder == 1 ? index < count - 1 : index > 0;
    if (furtherPrize)
        return winnerListKind == 1 || winnerListKind == 2 ? DrawState::PrizeDoneListDue
                                                          : DrawState::PrizeDone;
    return winnerListKind == 3 ? DrawState::Closing : DrawState::AllDone;
}

} // namespace DrawOrder
