/*
 * Turns numbers, spreadsheet serial dates, booleans and other QVariant values into the text a cell
 * shows; the functions are independent, and ofValue dispatches to the others by type.
 */
#include "lists/CellText.h"

#include <cmath>

namespace CellText {

QString ofNumber(double value)
{
    // Integral values below 1e15 print through qint64, so 1234567.0 gives "1234567" rather than an
    // exponent form; others use 15 significant digits, so 0.1 stays "0.1".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

QString ofSerialDate(double serial, bool system1904)
{
    // Negative, non-finite or too large serials are shown as plain numbers instead.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)
        return ofNumber(serial);
    qint64 days = qint64(std::floor(serial));
    qint64 seconds = std::llround((serial - double(days)) * 86400.0);
    // Rounding can reach a whole day (0.999999999 gives 86400 seconds), which carries into the
    // next day.
    if (seconds >= 86400) {
        ++days;
        seconds -= 86400;
    }
    const QTime time = QTime(0, 0).addSecs(int(seconds));
    if (days == 0 && !system1904)
        return time.toString(QStringLiteral("hh:mm:ss"));
    // The 1900 system counts a 29 February 1900 that never was: serials from 61 on are
    // one day ahead of the calendar, those before it start one day later.
    QDate date;
    // Example: serial 1.5 is 1899-12-31 plus 1 day, "1900-01-01 12:00:00"; serial 61 is 1899-12-30
    // plus 61 days, "1900-03-01".
    if (system1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else
        date = QDate(1899, 12, 31).addDays(days);
    QString text = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds)
        text += QLatin1Char(' ') + time.toString(QStringLiteral("hh:mm:ss"));
    return text;
}

QString ofBool(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QString ofValue(const QVariant& v)
{
    if (v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return ofNumber(v.toDouble());
    case QMetaType::Bool:
        return ofBool(v.toBool());
    case QMetaType::QDateTime:
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("hh:mm:ss"));
    default:
        return v.toString();
    }
}

} // namespace CellText
