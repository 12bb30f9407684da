#include "draw/CandidateQuery.h"

#include "core/PrizeFile.h"
#include "db/Database.h"
#include "draw/ZoneFilter.h"

#include <QSet>

#include <sqlite3.h>

namespace CandidateQuery {

namespace {

// The one read that must handle a million rows: it takes the engine's UTF-8 text as it
// stands instead of a string per column.
class RowReader {
public:
    RowReader(Database& db, const QString& sql) : m_db(db.handle()), m_sql(sql)
    {
        const QByteArray text = sql.toUtf8();
        check(sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_stmt, nullptr));
    }
    ~RowReader() { sqlite3_finalize(m_stmt); }
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    void bind(const char* name, qint64 value)
    {
        check(sqlite3_bind_int64(m_stmt, sqlite3_bind_parameter_index(m_stmt, name), value));
    }
    bool step()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            check(rc);
        return false;
    }
    qint64 id(int column) const { return sqlite3_column_int64(m_stmt, column); }
    QByteArrayView text(int column) const
    {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return QByteArrayView(data, sqlite3_column_bytes(m_stmt, column));
    }

private:
    void check(int rc) const
    {
        if (rc != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql, sqlite3_extended_errcode(m_db));
    }

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// Numbers compare as the database's NOCASE does: ASCII letters without case.
QByteArray foldedNumber(QByteArrayView number)
{
    QByteArray folded = QByteArray::fromRawData(number.data(), number.size());
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char c = number[i];
        if (c >= 'A' && c <= 'Z')
            folded[i] = char(c + ('a' - 'A'));   // detaches into a copy at the first change
    }
    return folded;
}

// Every number in Winners, void winners included. Looked up per row here rather than
// by a correlated sub-query, which costs more than the rest of a large load.
QSet<QByteArray> winnerNumbers(Database& db)
{
    QSet<QByteArray> numbers;
    RowReader query(db, QStringLiteral("SELECT DISTINCT Number FROM Winners WHERE Number IS NOT NULL"));
    while (query.step())
    {
        const QByteArray folded = foldedNumber(query.text(0));
        numbers.insert(QByteArray(folded.constData(), folded.size()));   // owns its bytes
    }
    return numbers;
}

QString baseSql(const TPrize& prize)
{
    QString sql = QStringLiteral("SELECT ID, Number, ImageFile FROM Users WHERE 1=1");
    if (prize.Group_ID != 0)
        sql += QStringLiteral(" AND Group_ID = :group");
    return sql;
}

CandidateRows readRows(Database& db, RowReader& query, const TPrize& prize, bool eachWinningOnce)
{
    const QSet<QByteArray> won = eachWinningOnce ? winnerNumbers(db) : QSet<QByteArray>();
    if (prize.Group_ID != 0)
        query.bind(":group", prize.Group_ID);
    CandidateRows rows;
    while (query.step()) {
        const QByteArrayView number = query.text(1);
        if (!won.isEmpty() && won.contains(foldedNumber(number)))
            continue;
        rows.append(query.id(0), number, query.text(2));
    }
    return rows;
}

} // namespace

CandidateRows loadCandidates(Database& db, const TPrize& prize, bool eachWinningOnce)
{
    QString sql = baseSql(prize);
    const QString zone = ZoneFilter::sqlCondition(prize.FilterComp, prize.FilterValue);
    if (!zone.isEmpty())
        sql += QLatin1Char(' ') + zone;
    RowReader query(db, sql + QStringLiteral(" ORDER BY ID"));
    return readRows(db, query, prize, eachWinningOnce);
}

CandidateRows loadZone(Database& db, const TPrize& prize, bool eachWinningOnce, qint64 zone)
{
    RowReader query(db, baseSql(prize) + QStringLiteral(" AND ZoneNo = :zone ORDER BY ID"));
    query.bind(":zone", zone);
    return readRows(db, query, prize, eachWinningOnce);
}

} // namespace CandidateQuery
