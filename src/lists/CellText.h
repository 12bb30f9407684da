#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

// How a cell of a workbook or database becomes text for a participant record.
namespace CellText {

// Whole numbers without a decimal part ("1.0" is "1"), others with up to 15 significant
// digits.
QString ofNumber(double value);
// A spreadsheet serial date (days since 1899-12-30, or since 1904-01-01 in the 1904 system)
// as "yyyy-MM-dd", with " hh:mm:ss" when it has a time; a time alone as "hh:mm:ss".
QString ofSerialDate(double serial, bool system1904 = false);
QString ofBool(bool value);
// Any value as text: numbers as ofNumber, dates and times as above, null as empty.
QString ofValue(const QVariant& value);

} // namespace CellText
