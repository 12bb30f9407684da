/*
 * Turns a prize's zone-filter operator and value text into an SQL fragment. parseValues splits the
 * text and converts it to numbers. sqlCondition writes those numbers back in decimal into the
 * operator's template, so only digits parsed here reach the SQL.
 */
#include "draw/ZoneFilter.h"

#include <QStringList>

namespace ZoneFilter {

std::optional<QList<qint64>> parseValues(const QString& value, bool list)
{
    const QStringList items = list ? value.split(QLatin1Char(',')) : QStringList{value};
    QList<qint64> numbers;
    for (const QString& item : items) {
        const QString text = item.trimmed();
        // Blank items are skipped only in list mode. A blank single value reaches toLongLong,
        // fails, and yields nothing.
        if (text.isEmpty() && list)
            continue;
        bool ok = false;
        const qint64 number = text.toLongLong(&ok, 10);
        if (!ok)
            return std::nullopt;
        numbers << number;
    }
    if (numbers.isEmpty())
        return std::nullopt;
    return numbers;
}

QString sqlCondition(int filterOperator, const QString& value)
{
    if (filterOperator < 1 || filterOperator > 6)
        return {};
    // Operators 3 to 6 take exactly one number. A comma in their value makes toLongLong fail:
    // "5,7" with operator 3 gives an empty condition.
    const bool list = filterOperator <= 2;
    const auto numbers = parseValues(value, list);
    if (!numbers)
        return {};

    // Example: operator 1 with " 3, ,07" parses to 3 and 7, joins to "3,7" and gives "AND ZoneNo
    // IN (3,7)".
    QStringList decimals;
    for (qint64 number : *numbers)
        decimals << QString::number(number);
    const QString joined = decimals.join(QLatin1Char(','));

    switch (filterOperator) {
    case 1: return QStringLiteral("AND ZoneNo IN (%1)").arg(joined);
    case 2: return QStringLiteral("AND (ZoneNo NOT IN (%1) OR ZoneNo IS NULL)").arg(joined);
    case 3: return QStringLiteral("AND ZoneNo > %1").arg(joined);
    case 4: return QStringLiteral("AND ZoneNo >= %1").arg(joined);
    case 5: return QStringLiteral("AND ZoneNo < %1").arg(joined);
    // After the range check, only operator 6 reaches the default.
    default: return QStringLiteral("AND ZoneNo <= %1").arg(joined);
    }
}

} // namespace ZoneFilter
