#pragma once

#include "core/PrizeFile.h"

#include <QString>
#include <QVariantList>

#include <vector>

class Database;
class Statement;

// What the winner list manager shows: a prize (empty: all), a round (0: all), and
// whether void and collected winners are left out.
struct WinnerFilter {
    QString prize;
    int batchNo = 0;
    bool includeInvalid = true;
    bool hideReceived = false;
};

// One winner as the list shows it; `number` carries "(作废)" or "(补抽)".
struct WinnerEntry {
    qint64 id = 0;
    int prizeId = 0;
    QString prize, prizeName;
    int batchNo = 0;
    QString number, memo, imageFile;
    bool invalid = false;
    bool receive = false;
    QString dateTime;
};

// The winners table as the list manager reads and marks it. Every value from the
// operator goes in as a bound parameter.
namespace WinnerList {

// "FROM ... WHERE ..." over Winners A joined with Users B, with :prize and :batch
// parameters when the filter names them; bindFilter() binds them.
QString sourceSql(const WinnerFilter& filter);
void bindFilter(Statement& statement, const WinnerFilter& filter);
// The same values in the order of their parameters.
QVariantList filterParameters(const WinnerFilter& filter);

// The filtered winners in prize order, then in recording order. Throws DbError.
std::vector<WinnerEntry> load(Database& db, const WinnerFilter& filter);
// The highest round number of any prize (0 without winners).
int maxBatchNo(Database& db);

void setInvalid(Database& db, qint64 id, bool invalid);
void setReceive(Database& db, qint64 id, bool receive);

// The name a winner's prize is shown by: the prize at its stored position when that
// still carries the stored name, else the stored name (the prize was renamed or moved).
// Null when the position no longer holds that prize.
const TPrize* prizeOf(const TPrizeTable& prizes, int prizeId, const QString& storedName);
// The heading of a prize's group in the list: "01) 一等奖 (中奖名额：1名)".
QString groupHeader(const TPrizeTable& prizes, int prizeId, const QString& storedName);

// The export of the list: the filter's winners less the void ones, with the columns
// 奖项名称, 奖品, 中奖者, 备注, 批次, 中奖时间 (its column names); bindFilter() binds it.
QString exportSql(const WinnerFilter& filter);

} // namespace WinnerList
