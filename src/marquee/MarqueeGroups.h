#pragma once

#include "core/PrizeFile.h"
#include "core/SysPublic.h"
#include "marquee/MarqueeTypes.h"

#include <QList>
#include <QString>

class Database;

// The one group shown when there is nothing to list.
inline const QString kNoWinnersTitle = QStringLiteral("当前中奖名单无记录");

// What the groups are built from.
struct MarqueeGroupRules {
    int titleFormat = 0;        // 0 count and goods, 1 the same with the goods on a new line,
                                // 2 count only, 3 goods only
    QString sceneTextOption;    // positions 2 and 3: goods without the "奖品:" label
    bool notFormat = false;     // numbers shown unmasked
    bool recNo = false;         // "(row)number"
    NumberMask mask;
    bool latestPrizeOnly = false;
    QString photoFolder;        // with a trailing '/'
};

// The rules of the settings record; only the latest prize is listed for kind 1, and for
// kind 2 while some prize still has places to draw.
MarqueeGroupRules marqueeRulesFromSettings(const TSettings& settings, const TPrizeTable& prizes,
                                           const QString& photoFolder);

// The title band text of a prize with `count` winners.
QString MarqueeTitle(const TPrize& prize, int count, const MarqueeGroupRules& rules);
// The shown text of the winner at 1-based `row`.
QString MarqueeEntry(const QString& number, int row, const MarqueeGroupRules& rules);

struct MarqueeGroupsResult {
    QList<TMarqueeItem> groups;   // never empty: the "no record" group stands in
    QString error;                // the database's message when the query failed
};

// One group per prize (in table order) that has valid winners, each with its winners in
// the order they were recorded. A failed query yields the "no record" group and the error.
MarqueeGroupsResult BuildMarqueeGroups(Database& db, const TPrizeTable& prizes,
                                       const MarqueeGroupRules& rules);

// The same a prize at a time, so that reading a long list need not hold up the window:
// each call runs one prize's query to its end (no query stays open in between).
class MarqueeGroupReader {
public:
    MarqueeGroupReader(Database& db, const TPrizeTable& prizes, MarqueeGroupRules rules);

    // Reads the next prize's winners; false when every prize has been read. Throws
    // DbError.
    bool readNext();
    qsizetype names() const { return m_names; }
    // The groups read, the "no record" group when there are none.
    QList<TMarqueeItem> takeGroups();

private:
    Database& m_db;
    const TPrizeTable& m_prizes;
    MarqueeGroupRules m_rules;
    QString m_sql;
    qsizetype m_next = 0;
    qsizetype m_names = 0;
    QList<TMarqueeItem> m_groups;
};
