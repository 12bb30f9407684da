#pragma once

#include "core/PrizeLines.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The checks behind the zone filter dialog and the advanced prize dialog, apart from
// their windows.

// ---- Zone filter --------------------------------------------------------------------

// The filter in words: "区号＝1,2", ...; empty for no filter.
QString filterWords(int comparison, const QString& value);
// The value after another comparison was chosen: none keeps nothing, the single-number
// comparisons keep no list.
QString valueForComparison(int comparison, const QString& value);
// Whether a typed character may enter the value of the comparison.
bool filterKeyAccepted(int comparison, QChar c);

enum class FilterCloseCheck { Accepted, Incomplete, Invalid };
// A chosen comparison needs a value that parses: whole numbers separated by commas for
// "＝" and "≠", exactly one whole number for the others. A value that would not parse
// would leave the filter out of the draw, widening it to everyone.
FilterCloseCheck checkFilterOnClose(int comparison, const QString& value);

// ---- Designated and excluded lists -------------------------------------------------

struct DesignatedEntry {
    QString number;
    int round = 1;

    bool operator==(const DesignatedEntry&) const = default;
};

// Rows of the stored lines (rows without a number are left out) and back.
QList<DesignatedEntry> designatedEntries(const QStringList& lines);
QStringList designatedLines(const QList<DesignatedEntry>& entries);
QStringList excludedNumbers(const QStringList& lines);
QStringList excludedLines(const QStringList& numbers);

// Why a number cannot be added to the designated or excluded list, or nothing. `word`
// is "内定中奖者" or "排除中奖者". Numbers are compared without case.
std::optional<QString> entryRefusal(const QString& number, const QString& word, bool isCandidate,
                                    const QList<DesignatedEntry>& designated, const QStringList& excluded);

int entriesInRound(const QList<DesignatedEntry>& designated, int round);

// The caption of a list's first column: the word, with the row count when there are rows.
QString listCaption(const QString& word, int rows);

// ---- Quota rules -------------------------------------------------------------------

// Rounds above this cannot be written in a rule's four hexadecimal digits.
constexpr int kMaxRuleRound = 0xFFFF;

enum class RuleField { Zone, Quota, Round };

struct RuleRefusal {
    RuleField field;
    int kind = 0;
    QString text;

    bool operator==(const RuleRefusal&) const = default;
};

// Checks a new rule against those in place: `zoneText` as typed, `rounds` the prize's
// round count, `eachDraw` its per-round quota.
std::optional<RuleRefusal> ruleRefusal(const QList<TDistributeRule>& rules, const QString& zoneText, int quota,
                                       int round, int rounds, int eachDraw);

// The rules of the stored lines; lines that hold no rule land in `unreadable`.
QList<TDistributeRule> rulesOfLines(const QStringList& lines, QStringList* unreadable);
QStringList linesOfRules(const QList<TDistributeRule>& rules);

// Designated winners and quota rules cannot both be set.
std::optional<QString> advancedCloseRefusal(bool hasDesignated, bool hasRules);

// The round hints of the advanced dialog: for the designated page and the rule page.
QString designatedRoundHint(int rounds);
QString ruleRoundHint(int rounds);
