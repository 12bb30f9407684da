/*
 * Builds and runs the SQL behind the winner list manager. sourceSql() assembles a single
 * FROM/WHERE tail from a filter, and load(), exportSql() and both binding helpers all follow it.
 * Because of this, :prize and :batch appear in the SQL and get their values under the same two
 * tests. load() maps each row into a WinnerEntry by column position, and the mark setters update
 * single Winners rows. prizeOf() and groupHeader() check stored prize data against the current
 * prize table for display.
 */
#include "winners/WinnerList.h"

#include "db/Database.h"
#include "winners/WinnerVoids.h"

namespace WinnerList {

namespace {

// A void mark wins over the added-draw mark.
const char* const kShownNumber =
    "COALESCE(A.Number, '') || CASE WHEN A.Invalid THEN '(作废)' WHEN A.Added THEN '(补抽)' ELSE '' END";

} // namespace

QString sourceSql(const WinnerFilter& filter)
{
    // WHERE 1=1 lets each optional condition start with AND, whether or not an earlier one was
    // added.
    QString sql = QStringLiteral("FROM Winners A LEFT JOIN Users B ON A.Number = B.Number WHERE 1=1");
    if (!filter.includeInvalid)
        sql += QStringLiteral(" AND NOT A.Invalid");
    if (filter.hideReceived)
        sql += QStringLiteral(" AND NOT A.Receive");
    if (!filter.prize.isEmpty())
        sql += QStringLiteral(" AND A.Prize = :prize");
    if (filter.batchNo > 0)
        sql += QStringLiteral(" AND A.BatchNo = :batch");
    return sql;
}

void bindFilter(Statement& statement, const WinnerFilter& filter)
{
    if (!filter.prize.isEmpty())
        statement.bind(":prize", filter.prize);
    if (filter.batchNo > 0)
        statement.bind(":batch", filter.batchNo);
}

std::vector<WinnerEntry> load(Database& db, const WinnerFilter& filter)
{
    // The column positions here must match the columnX indexes read below; the shown number comes
    // out at position 4.
    Statement q = db.prepare(QStringLiteral("SELECT A.ID, A.PrizeID, A.Prize, A.PrizeName, ")
                             + QString::fromUtf8(kShownNumber)
                             + QStringLiteral(", A.Invalid, A.Receive, B.Memo, B.ImageFile, A.DateTime, A.BatchNo ")
                             + sourceSql(filter) + QStringLiteral(" ORDER BY A.PrizeID, A.ID"));
    bindFilter(q, filter);
    std::vector<WinnerEntry> rows;
    while (q.step()) {
        WinnerEntry e;
        e.id = q.columnInt64(0);
        e.prizeId = q.columnInt(1);
        e.prize = q.columnText(2);
        e.prizeName = q.columnText(3);
        e.number = q.columnText(4);
        e.invalid = q.columnBool(5);
        e.receive = q.columnBool(6);
        e.memo = q.columnText(7);
        e.imageFile = q.columnText(8);
        e.dateTime = q.columnText(9);
        e.batchNo = q.columnInt(10);
        rows.push_back(std::move(e));
    }
    return rows;
}

int maxBatchNo(Database& db)
{
    Statement q = db.prepare(QStringLiteral("SELECT MAX(BatchNo) FROM Winners"));
    // MAX over an empty table yields NULL, so a table with no winners gives 0.
    return q.step() && !q.isNull(0) ? q.columnInt(0) : 0;
}

namespace {

void setFlag(Database& db, const QString& column, qint64 id, bool on)
{
    // The column name is spliced into the SQL text rather than bound; here only the fixed
    // "Receive" reaches it.
    Statement q = db.prepare(QStringLiteral("UPDATE Winners SET %1 = :on WHERE ID = :id").arg(column));
    q.bind(":on", on ? 1 : 0);
    q.bind(":id", id);
    q.run();
}

} // namespace

void setInvalid(Database& db, qint64 id, bool invalid) { WinnerVoids::mark(db, {id}, invalid); }
void setReceive(Database& db, qint64 id, bool receive) { setFlag(db, QStringLiteral("Receive"), id, receive); }

const TPrize* prizeOf(const TPrizeTable& prizes, int prizeId, const QString& storedName)
{
    if (prizeId < 0 || prizeId >= prizes.size())
        return nullptr;
    const TPrize& prize = prizes[prizeId];
    // Names compare case-insensitively, so a prize stored as "Gift" still matches "GIFT" at the
    // same position.
    return prize.Name.compare(storedName, Qt::CaseInsensitive) == 0 ? &prize : nullptr;
}

QString groupHeader(const TPrizeTable& prizes, int prizeId, const QString& storedName)
{
    // The position is shown 1-based and zero-padded to two digits: prizeId 0 gives "01" and
    // prizeId 11 gives "12".
    if (const TPrize* prize = prizeOf(prizes, prizeId, storedName))
        return QStringLiteral("%1) %2 (中奖名额：%3名)")
            .arg(prizeId + 1, 2, 10, QLatin1Char('0'))
            .arg(prize->Name)
            .arg(prize->Total);
    // When no prize matches, the stored name is used, or the bare prizeId when that name is empty.
    return storedName.isEmpty() ? QString::number(prizeId) : storedName;
}

QString exportSql(const WinnerFilter& filter)
{
    // Void winners are always left out of the export, whatever the filter says; here the
    // added-draw mark goes on the prize name instead of the number.
    WinnerFilter valid = filter;
    valid.includeInvalid = false;
    return QStringLiteral("SELECT A.Prize || CASE WHEN A.Added THEN '(补抽)' ELSE '' END AS [奖项名称], "
                          "A.PrizeName AS [奖品], A.Number AS [中奖者], B.Memo AS [备注], "
                          "A.BatchNo AS [批次], A.DateTime AS [中奖时间] ")
        + sourceSql(valid) + QStringLiteral(" ORDER BY A.PrizeID, A.ID");
}

QVariantList filterParameters(const WinnerFilter& filter)
{
    // Values go in the same order as the placeholders in sourceSql(): prize first, then batch.
    QVariantList values;
    if (!filter.prize.isEmpty())
        values << filter.prize;
    if (filter.batchNo > 0)
        values << filter.batchNo;
    return values;
}

} // namespace WinnerList
