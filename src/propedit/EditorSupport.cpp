/*
 * Parses integer text for the editors: an optional sign, then "$" or "0x" (in either case) to
 * select base 16, then the digits, which go to QString::toLongLong.
 */
#include "propedit/EditorSupport.h"

std::optional<qint64> ParseInteger(const QString& text)
{
    QString t = text.trimmed();
    bool negative = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negative = t.startsWith(QLatin1Char('-'));
        t.remove(0, 1);
    }
    int base = 10;
    if (t.startsWith(QLatin1Char('$'))) {
        base = 16;
        t.remove(0, 1);
    } else if (t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        t.remove(0, 2);
    }
    // toLongLong would accept a second sign or spaces; a number starts with a digit.
    if (t.isEmpty() || !t[0].isLetterOrNumber())
        return std::nullopt;
    bool ok = false;
    const qint64 v = t.toLongLong(&ok, base);
    if (!ok)
        return std::nullopt;
    // The sign is applied after parsing, so "-$10" gives -16 and "+0x1F" gives 31.
    return negative ? -v : v;
}
