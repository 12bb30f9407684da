/*
 * Converts between the prize table and the page's rows, and supplies the name and designation
 * comparisons used while rows are edited.
 */
#include "prizes/PrizeRows.h"

#include "core/PrizeLines.h"

#include <QSet>

PrizeRows rowsOfTable(const TPrizeTable& prizes)
{
    PrizeRows rows;
    rows.reserve(prizes.size());
    for (int i = 0; i < prizes.size(); ++i)
        rows.append({prizes[i], i});
    return rows;
}

TPrizeTable tableOfRows(const PrizeRows& rows)
{
    TPrizeTable table;
    table.reserve(rows.size());
    // Origins are dropped: the new table simply follows the row order.
    for (const PrizeRow& row : rows)
        table.append(row.prize);
    return table;
}

QStringList visibleRowTexts(const TPrize& p)
{
    return {p.Name, QString::number(p.Total), QString::number(p.Accumul), QString::number(p.EachDraw),
            p.PrizeName, p.PictureName};
}

bool samePrizeName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

bool prizeNameTaken(const QString& name, const QStringList& names, int skip)
{
    for (int i = 0; i < names.size(); ++i)
        if (i != skip && samePrizeName(name, names[i]))
            return true;
    return false;
}

QStringList repeatedDesignations(const TPrizeTable& prizes)
{
    QStringList repeated;
    QSet<QString> earlier;
    for (const TPrize& p : prizes) {
        // Keys reach `earlier` only after a whole prize has been read, so a number repeated within
        // one prize is not reported. If prize A has "x1" and prize B has "X1" twice, B's spelling
        // is reported twice.
        QSet<QString> own;
        for (const QString& line : p.DefaultList) {
            const QString number = prizeLineKey(line);
            const QString key = number.toCaseFolded();
            if (earlier.contains(key))
                repeated << number;
            own.insert(key);
        }
        earlier.unite(own);
    }
    return repeated;
}
