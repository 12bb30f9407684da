/*
 * Turns the winners of each prize into marquee groups: a title plus the shown numbers with their
 * photo paths. The rules are taken from the settings once. MarqueeGroupReader runs one prepared
 * query per prize in the prize table's order and skips prizes without valid winners. takeGroups
 * hands the groups over and adds a single no-winners group when none were read. BuildMarqueeGroups
 * reads every prize, and on a database error it returns only the message and that group.
 */
#include "marquee/MarqueeGroups.h"

#include "core/Settings.h"
#include "db/Database.h"
#include "draw/DrawOrder.h"

#include <QFileInfo>

#include <utility>

namespace {

const char* const kWinnersOfPrize =
    "SELECT A.Number, B.ImageFile FROM Winners A LEFT JOIN Users B ON A.Number = B.Number "
    "WHERE NOT A.Invalid AND A.Prize = :Prize";
// Limits the rows to the prize of the winner record with the highest ID.
const char* const kLatestPrizeOnly =
    " AND A.PrizeID = (SELECT PrizeID FROM Winners ORDER BY ID DESC LIMIT 1)";
const char* const kRecordOrder = " ORDER BY A.ID";

// PhotoPath keeps only the file-name part of the stored name; the folder is ours.
QString photoIn(const QString& folder, const QString& storedName)
{
    const QString path = PhotoPath(storedName);
    // An empty stored name still adds an empty path, so images stays aligned with names by index.
    return path.isEmpty() ? QString() : folder + QFileInfo(path).fileName();
}

TMarqueeItem noWinnersGroup()
{
    TMarqueeItem item;
    item.title = kNoWinnersTitle;
    return item;
}

} // namespace

MarqueeGroupRules marqueeRulesFromSettings(const TSettings& s, const TPrizeTable& prizes,
                                           const QString& photoFolder)
{
    MarqueeGroupRules rules;
    rules.titleFormat = s.WinnerTitleFormat;
    rules.sceneTextOption = s.SceneTextOption;
    rules.notFormat = s.WinnerListNotFormat;
    rules.recNo = s.WinnerListRecNo;
    rules.mask = numberMaskFrom(s);
    // Kind 1 always limits to the latest prize, kind 2 only while DrawOrder::allFinished is false,
    // and any other kind shows every prize.
    rules.latestPrizeOnly = s.WinnerListKind == 1 || (s.WinnerListKind == 2 && !DrawOrder::allFinished(prizes));
    rules.photoFolder = photoFolder;
    return rules;
}

QString MarqueeTitle(const TPrize& prize, int count, const MarqueeGroupRules& rules)
{
    QString title = prize.Name;
    // Any format below 3 appends the count: prize "P" with 5 winners gives "P5名".
    if (rules.titleFormat < 3)
        title += QString::number(count) + QStringLiteral("名");
    const bool withGoods = rules.titleFormat == 0 || rules.titleFormat == 1 || rules.titleFormat == 3;
    if (withGoods && !prize.PrizeName.isEmpty()) {
        if (rules.titleFormat == 1)
            title += QLatin1Char('\n');
        // When flagDigit gives 1 for position 2 or 3, the goods name appears in bare parentheses
        // without the "奖品:" label.
        const bool bare = flagDigit(rules.sceneTextOption, 2) == 1 || flagDigit(rules.sceneTextOption, 3) == 1;
        title += (bare ? QStringLiteral("(") : QStringLiteral("(奖品:")) + prize.PrizeName + QLatin1Char(')');
    }
    return title;
}

QString MarqueeEntry(const QString& number, int row, const MarqueeGroupRules& rules)
{
    const QString shown = rules.notFormat ? number : MaskNumber(number, rules.mask);
    if (!rules.recNo)
        return shown;
    // Row 3 with shown number 1234 gives "(3)1234".
    return QStringLiteral("(%1)%2").arg(QString::number(row), shown);
}

MarqueeGroupReader::MarqueeGroupReader(Database& db, const TPrizeTable& prizes, MarqueeGroupRules rules)
    : m_db(db), m_prizes(prizes), m_rules(std::move(rules))
{
    m_sql = QString::fromLatin1(kWinnersOfPrize);
    if (m_rules.latestPrizeOnly)
        m_sql += QString::fromLatin1(kLatestPrizeOnly);
    m_sql += QString::fromLatin1(kRecordOrder);
}

bool MarqueeGroupReader::readNext()
{
    // False only once past the last prize; a prize without winners still returns true, so callers
    // loop until false.
    if (m_next >= m_prizes.size())
        return false;
    const TPrize& prize = m_prizes[m_next++];
    Statement query = m_db.prepare(m_sql);
    query.bind(":Prize", prize.Name);
    TMarqueeItem item;
    while (query.step()) {
        // Row numbers start at 1 and count within this prize only.
        item.names.append(MarqueeEntry(query.columnText(0), int(item.names.size()) + 1, m_rules));
        item.images.append(photoIn(m_rules.photoFolder, query.columnText(1)));
    }
    if (!item.names.isEmpty()) {
        item.title = MarqueeTitle(prize, int(item.names.size()), m_rules);
        // m_names counts the entries of all groups read so far.
        m_names += item.names.size();
        m_groups.append(std::move(item));
    }
    return true;
}

QList<TMarqueeItem> MarqueeGroupReader::takeGroups()
{
    // Guarantees the caller at least one group.
    if (m_groups.isEmpty())
        m_groups.append(noWinnersGroup());
    // Leaves the reader's list empty, so a second call returns just a new no-winners group.
    return std::exchange(m_groups, {});
}

MarqueeGroupsResult BuildMarqueeGroups(Database& db, const TPrizeTable& prizes,
                                       const MarqueeGroupRules& rules)
{
    MarqueeGroupsResult result;
    MarqueeGroupReader reader(db, prizes, rules);
    try {
        while (reader.readNext()) {
        }
    } catch (const DbError& e) {
        result.error = e.message();
        // Groups read before the error are dropped; only the message and the no-winners group are
        // returned.
        result.groups.append(noWinnersGroup());
        return result;
    }
    result.groups = reader.takeGroups();
    return result;
}
