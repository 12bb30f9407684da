/*
 * Parses an operator's page list. The text is split at commas, each part must be a single number
 * or an "a-b" range, and every page is gathered into a std::set, which sorts the pages and removes
 * repeats.
 */
#include "print/PageRange.h"

#include <QRegularExpression>

#include <set>

namespace {

// A range wider than any report keeps a typo ("1-9999999999") from allocating.
constexpr qint64 kMaxPage = 100000;

} // namespace

std::optional<QList<int>> parsePageRange(const QString& text)
{
    // Spaces are allowed around numbers and around the dash; any other character fails the match.
    static const QRegularExpression item(QStringLiteral("^\\s*(\\d+)\\s*(?:-\\s*(\\d+)\\s*)?$"));
    std::set<int> pages;
    // Empty text splits into one empty part, which fails the match, so "" and "1,,2" both return
    // nothing.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString& part : parts) {
        const QRegularExpressionMatch m = item.match(part);
        if (!m.hasMatch())
            return std::nullopt;
        const qint64 first = m.captured(1).toLongLong();
        const qint64 last = m.captured(2).isEmpty() ? first : m.captured(2).toLongLong();
        // "0", "5-3" and anything past 100000 are refused. Digits too long for toLongLong convert
        // to 0, which the first < 1 test refuses.
        if (first < 1 || last < first || last > kMaxPage)
            return std::nullopt;
        for (qint64 p = first; p <= last; ++p)
            pages.insert(int(p));
    }
    if (pages.empty())
        return std::nullopt;
    return QList<int>(pages.begin(), pages.end());
}
