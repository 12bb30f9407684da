#pragma once

#include <QList>
#include <QString>

#include <optional>

// A prize's zone filter: operator 0 none, 1 zone in the values, 2 zone not in the
// values or no zone, 3 greater than, 4 greater or equal, 5 less than, 6 less or equal.
namespace ZoneFilter {

// The whole numbers of a filter value: a comma-separated list (blank items are
// skipped) when `list`, else exactly one number. Nothing when any item is not a whole
// number or there is none.
std::optional<QList<qint64>> parseValues(const QString& value, bool list);

// The SQL condition, starting with "AND", with the parsed numbers written in decimal
// (the operator's text never reaches the SQL). Empty when the operator is none or
// unknown, or the value does not parse: the filter is then left out.
QString sqlCondition(int filterOperator, const QString& value);

} // namespace ZoneFilter
