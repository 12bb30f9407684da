/*
 * Holds the rules of the zone filter dialog and the advanced prize dialog as plain functions.
 * Comparisons 1 to 6 select a filter word, and any other value means no filter. Each check returns
 * nothing, or the first refusal in a fixed order. Designated and excluded lists pass between
 * stored "key=value" lines and entries through prizeLineKey and prizeLineValue, and quota rules
 * through parseDistributeLine and distributeLine.
 */
#include "prizes/PrizeRules.h"

#include "draw/ZoneFilter.h"

#include <QHash>

namespace {

// Index 0 is never read, because every caller first limits the index to 1..6.
const QString kComparisonWords[] = {QString(),
                                    QStringLiteral("区号＝"),
                                    QStringLiteral("区号≠"),
                                    QStringLiteral("区号＞"),
                                    QStringLiteral("区号≥"),
                                    QStringLiteral("区号＜"),
                                    QStringLiteral("区号≤")};

// Comparisons 1 and 2 are ＝ and ≠, the only ones whose value may be a comma list.
bool isList(int comparison) { return comparison == 1 || comparison == 2; }

} // namespace

QString filterWords(int comparison, const QString& value)
{
    if (comparison < 1 || comparison > 6)
        return {};
    return kComparisonWords[comparison] + value;
}

QString valueForComparison(int comparison, const QString& value)
{
    if (comparison < 1 || comparison > 6)
        return {};
    // Switching from ＝ with "1,2" to ＞ clears the value, while a value of "5" is kept.
    if (!isList(comparison) && value.contains(QLatin1Char(',')))
        return {};
    return value;
}

bool filterKeyAccepted(int comparison, QChar c)
{
    // QChar::isDigit also accepts digits of other scripts; the below-0x80 test keeps only the
    // ASCII digits 0 to 9.
    if (c.isDigit() && c.unicode() < 0x80)
        return true;
    if (c == QLatin1Char(' '))
        return true;
    return isList(comparison) && c == QLatin1Char(',');
}

FilterCloseCheck checkFilterOnClose(int comparison, const QString& value)
{
    // With no comparison there is no filter, so no value is needed.
    if (comparison < 1 || comparison > 6)
        return FilterCloseCheck::Accepted;
    if (value.trimmed().isEmpty())
        return FilterCloseCheck::Incomplete;
    // A comma at either end is refused before parsing: "1,2," and ",3" are both Invalid.
    if (value.startsWith(QLatin1Char(',')) || value.endsWith(QLatin1Char(',')))
        return FilterCloseCheck::Invalid;
    for (QChar c : value)
        if (!filterKeyAccepted(comparison, c))
            return FilterCloseCheck::Invalid;
    if (!ZoneFilter::parseValues(value, isList(comparison)))
        return FilterCloseCheck::Invalid;
    return FilterCloseCheck::Accepted;
}

QList<DesignatedEntry> designatedEntries(const QStringList& lines)
{
    QList<DesignatedEntry> entries;
    for (const QString& line : lines) {
        const QString number = prizeLineKey(line);
        // QString::toInt gives 0 for text that is not a number, so such a row gets round 0.
        if (!number.isEmpty())
            entries.append({number, prizeLineValue(line).trimmed().toInt()});
    }
    return entries;
}

QStringList designatedLines(const QList<DesignatedEntry>& entries)
{
    QStringList lines;
    for (const DesignatedEntry& e : entries)
        if (!e.number.isEmpty())
            lines << designatedLine(e.number, e.round);
    return lines;
}

QStringList excludedNumbers(const QStringList& lines)
{
    QStringList numbers;
    for (const QString& line : lines)
        if (const QString number = prizeLineKey(line); !number.isEmpty())
            numbers << number;
    return numbers;
}

QStringList excludedLines(const QStringList& numbers)
{
    QStringList lines;
    for (const QString& n : numbers)
        if (!n.isEmpty())
            lines << excludedLine(n);
    return lines;
}

std::optional<QString> entryRefusal(const QString& number, const QString& word, bool isCandidate,
                                    const QList<DesignatedEntry>& designated, const QStringList& excluded)
{
    // The checks run in this order, so an empty number or one holding "=" is refused before the
    // candidate and duplicate checks.
    if (number.isEmpty())
        return QStringLiteral("请填写%1或选择导入文件！").arg(word);
    // A stored line is "number=value": a number holding "=" would be read back cut short.
    if (number.contains(QLatin1Char('=')))
        return QStringLiteral("\"%1\"含有\"=\"，不能加入名单！").arg(number);
    if (!isCandidate)
        return QStringLiteral("\"%1\"不在抽奖名单中！").arg(number);
    // A number already in either list is refused regardless of case, so "a01" clashes with "A01".
    for (const DesignatedEntry& e : designated)
        if (e.number.compare(number, Qt::CaseInsensitive) == 0)
            return QStringLiteral("内定名单中已存在“") + number + QStringLiteral("”，不能重复设置！");
    for (const QString& e : excluded)
        if (e.compare(number, Qt::CaseInsensitive) == 0)
            return QStringLiteral("排除名单中已存在“") + number + QStringLiteral("”，不能重复设置！");
    return std::nullopt;
}

int entriesInRound(const QList<DesignatedEntry>& designated, int round)
{
    int count = 0;
    for (const DesignatedEntry& e : designated)
        count += e.round == round ? 1 : 0;
    return count;
}

QString listCaption(const QString& word, int rows)
{
    return rows > 0 ? QStringLiteral("%1 （共%2条记录）").arg(word).arg(rows) : word;
}

std::optional<RuleRefusal> ruleRefusal(const QList<TDistributeRule>& rules, const QString& zoneText, int quota,
                                       int round, int rounds, int eachDraw)
{
    const QString zone = zoneText.trimmed();
    if (zone.isEmpty())
        return RuleRefusal{RuleField::Zone, 0, QStringLiteral("请填写抽奖名单\"区号\"！")};
    // QString::toInt turns text that is not a number into 0, so such a zone is compared as zone 0.
    const int zoneNumber = zone.toInt();
    // The upper bound is the smaller of the round count and kMaxRuleRound. With 4 rounds, only 1
    // to 4 pass; with a round count below 1, no round passes.
    if (round < 1 || round > std::min(rounds, kMaxRuleRound))
        return RuleRefusal{RuleField::Round, 2,
                           QStringLiteral("抽奖批次只能填写(1-%1)").arg(std::min(rounds, kMaxRuleRound))};
    // Only one rule may exist per zone and round.
    for (const TDistributeRule& r : rules)
        if (r.zone == zoneNumber && r.round == round)
            return RuleRefusal{
                RuleField::Zone, 0,
                rounds < 2 ? QStringLiteral("当前已存在( 区号=%1 )的记录，不能重复设置！").arg(zone)
                           : QStringLiteral("当前已存在( 区号=%1 ) 并且 ( 抽奖批次=%2 ) 的记录，不能重复设置！")
                                 .arg(zone)
                                 .arg(round)};
    if (quota <= 0)
        return RuleRefusal{RuleField::Quota, 0, QStringLiteral("中奖名额必须大于 \"0\"")};
    int inRound = 0;
    // This sums the quotas already given to the same round. For example, with eachDraw 5 and two
    // round-1 rules of 2 each, a new quota of 2 makes 6 and is refused, while 1 is accepted.
    for (const TDistributeRule& r : rules)
        inRound += r.round == round ? r.count : 0;
    if (inRound + quota > eachDraw)
        return RuleRefusal{RuleField::Quota, 2,
                           (rounds < 2 ? QStringLiteral("当前奖项分配的\"中奖名额\"总数不能超过\"每次抽取名额\"！")
                                       : QStringLiteral("每批次分配的\"中奖名额\"总数不能超过\"每次抽取名额\"！"))
                               + QLatin1Char('\r') + QStringLiteral("(当前奖项已设置每次抽%1个名额)").arg(eachDraw)};
    return std::nullopt;
}

QList<TDistributeRule> rulesOfLines(const QStringList& lines, QStringList* unreadable)
{
    QList<TDistributeRule> rules;
    for (const QString& line : lines) {
        // Blank lines are skipped without being reported, and `unreadable` may be null to discard
        // bad lines.
        if (line.trimmed().isEmpty())
            continue;
        if (const auto rule = parseDistributeLine(line.trimmed()))
            rules.append(*rule);
        else if (unreadable)
            *unreadable << line;
    }
    return rules;
}

QStringList linesOfRules(const QList<TDistributeRule>& rules)
{
    QStringList lines;
    for (const TDistributeRule& r : rules)
        lines << distributeLine(r);
    return lines;
}

std::optional<QString> advancedCloseRefusal(bool hasDesignated, bool hasRules)
{
    if (hasDesignated && hasRules)
        return QStringLiteral("如果设置了\"内定名单\"，不能同时设置\"分配中奖名额\"！");
    return std::nullopt;
}

QString designatedRoundHint(int rounds)
{
    return rounds < 2 ? QStringLiteral("当前奖项只进行一轮抽奖，批次只能填写“1”")
                      : QStringLiteral("指定在当前奖项第几轮抽奖时中奖，可填写(1-%1)").arg(rounds);
}

QString ruleRoundHint(int rounds)
{
    // Unlike designatedRoundHint, this caps the upper bound at kMaxRuleRound, matching the range
    // that ruleRefusal accepts.
    return rounds < 2 ? QStringLiteral("当前奖项只进行一轮抽奖，批次只能填写“1”")
                      : QStringLiteral("指定“区号”在第几轮抽奖时中奖，可填写(1-%1)").arg(std::min(rounds, kMaxRuleRound));
}
