#pragma once

#include "core/PrizeFile.h"

#include <QList>
#include <QStringList>

// The prize page works on a copy of the prize table: one row per prize in draw order.
// A row remembers the position its prize had in the table when the page was filled,
// so that winners already recorded can follow their prize when rows move.
struct PrizeRow {
    TPrize prize;
    int origin = -1;   // position in the prize table; -1 for a prize added on the page
};

using PrizeRows = QList<PrizeRow>;

PrizeRows rowsOfTable(const TPrizeTable& prizes);
TPrizeTable tableOfRows(const PrizeRows& rows);

// The visible texts of a row: name, total, drawn, per round, item, picture.
QStringList visibleRowTexts(const TPrize& prize);

// Moves row `source` to `target`; the rows between shift one place towards the source.
// Nothing happens for equal or out-of-range positions.
template <typename T>
void moveRow(QList<T>& rows, int source, int target)
{
    if (source == target || source < 0 || target < 0 || source >= rows.size() || target >= rows.size())
        return;
    rows.move(source, target);
}

// Prize names are section names of the prize file, which compares them without case
// and without blanks at the ends.
bool samePrizeName(const QString& a, const QString& b);

// True when `name` is the name of a prize in `names` other than the one at `skip`.
bool prizeNameTaken(const QString& name, const QStringList& names, int skip = -1);

// The numbers designated by a prize that an earlier prize already designated, one per
// occurrence, in row order; compared without case.
QStringList repeatedDesignations(const TPrizeTable& prizes);
