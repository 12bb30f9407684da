/*
 * Builds and parses the text lines kept in a prize's lists. Designated and excluded lines are
 * split at the first "=". Distribution rules are encoded as fixed-width upper-case hexadecimal,
 * with their three fields at fixed offsets.
 */
#include "core/PrizeLines.h"

#include <algorithm>

namespace {

// Field widths in hex digits: zone starts at offset 0, count at 8 and round at 12.
constexpr int kZoneDigits = 8;
constexpr int kCountDigits = 4;
constexpr int kRoundDigits = 4;
constexpr int kShortestLine = 15;

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= '0' && u <= '9') || (u >= 'A' && u <= 'F') || (u >= 'a' && u <= 'f');
}

// The explicit digit check refuses a sign, blank or prefix before toUInt sees the text.
std::optional<int> hexField(const QString& digits)
{
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isHexDigit))
        return std::nullopt;
    return static_cast<int>(digits.toUInt(nullptr, 16));
}

} // namespace

QString prizeLineKey(const QString& line)
{
    // Example: "A01=3" gives key "A01" and value "3"; "a=b=c" gives key "a" and value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? line : line.left(eq);
}

QString prizeLineValue(const QString& line)
{
    const qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString designatedLine(const QString& number, int round)
{
    return number + u'=' + QString::number(round);
}

QString excludedLine(const QString& number)
{
    return number + QStringLiteral("=0");
}

QString distributeLine(const TDistributeRule& rule)
{
    const auto hex = [](int value, int width) {
        // Each field is zero-padded to its width and upper-cased, e.g. zone 1, count 2 and round 3
        // give "0000000100020003".
        return QStringLiteral("%1").arg(static_cast<uint>(value), width, 16, QLatin1Char('0')).toUpper();
    };
    return hex(rule.zone, kZoneDigits) + hex(rule.count, kCountDigits)
        + hex(rule.round, kRoundDigits);
}

std::optional<TDistributeRule> parseDistributeLine(const QString& line)
{
    if (line.size() < kShortestLine)
        return std::nullopt;
    // Only the first sixteen characters are read; any characters after them are ignored.
    const auto zone = hexField(line.mid(0, kZoneDigits));
    const auto count = hexField(line.mid(kZoneDigits, kCountDigits));
    const auto round = hexField(line.mid(kZoneDigits + kCountDigits, kRoundDigits));
    if (!zone || !count || !round)
        return std::nullopt;
    return TDistributeRule{*zone, *count, *round};
}
