#pragma once

#include <QString>

#include <optional>

// The lines of a prize's three lists. Designated lines are "number=round", excluded
// lines "number=0"; a distribution line is 16 upper-case hex digits: zone (8),
// number of winners (4), round (4).

// The part before the first "=" (the whole line when it has none).
QString prizeLineKey(const QString& line);
// The part after the first "=" (empty when the line has none).
QString prizeLineValue(const QString& line);

QString designatedLine(const QString& number, int round);
QString excludedLine(const QString& number);

struct TDistributeRule {
    int zone = 0;
    int count = 0;
    int round = 0;

    bool operator==(const TDistributeRule&) const = default;
};

QString distributeLine(const TDistributeRule& rule);
// Lines of 14 characters or fewer, and lines whose fields are not hexadecimal, hold
// no rule.
std::optional<TDistributeRule> parseDistributeLine(const QString& line);
