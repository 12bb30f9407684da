/*
 * Reads the winners to report from the database and turns them into the winner-list report.
 * loadWinnerReportRows builds one query, narrowed by the selection's mode and prize. It pairs each
 * row with the audit fingerprint of its prize and batch. buildWinnerReport then sets the title,
 * header, footer and fixed column layout, adding a fingerprint column only when some row has one.
 * It hands the rows to the report through WinnerRows, which serves cells by row and column index.
 */
#include "print/WinnerReport.h"

#include "db/AuditFingerprint.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <algorithm>

namespace {

class WinnerRows final : public ReportRows {
public:
    explicit WinnerRows(QList<WinnerReportRow> rows) : m_rows(std::move(rows)) {}
    int rowCount() const override { return int(m_rows.size()); }
    QString cell(int row, int column) const override
    {
        const WinnerReportRow& r = m_rows[row];
        switch (column) {
        // The serial number comes from the row index, so it starts at 1 in every report and
        // follows the query's order.
        case 0: return QString::number(row + 1);
        case 1: return r.dateTime;
        case 2: return r.prize;
        case 3: return r.batch;
        case 4: return r.winner;
        case 5: return r.fingerprint;   // the 指纹 column when there is one, else 备注 (empty)
        default: return QString();
        }
    }

private:
    QList<WinnerReportRow> m_rows;
};

} // namespace

QList<WinnerReportRow> loadWinnerReportRows(Database& db, const WinnerReportSelection& selection)
{
    // A missing item name (NULL in rows written before the column existed) leaves the
    // prize name alone instead of blanking the whole cell.
    QString sql = QStringLiteral(
        "SELECT COALESCE(A.Prize, '') || CASE WHEN COALESCE(A.PrizeName, '') = '' THEN '' "
        "ELSE ' (' || A.PrizeName || ')' END, "
        "A.BatchNo, COALESCE(A.Number, '') || CASE WHEN A.Added THEN '(补抽)' ELSE '' END, "
        "B.Memo, A.DateTime, A.PrizeID "
        "FROM Winners A LEFT JOIN Users B ON A.Number = B.Number WHERE 1=1 ");
    // A position alone could also match winners of a prize that held it before the
    // prizes were moved or renamed: the stored name must match as well.
    if (selection.mode < 2)
        sql += QStringLiteral("AND A.PrizeID = (SELECT PrizeID FROM Winners ORDER BY ID DESC LIMIT 1) "
                              "AND A.Prize = (SELECT Prize FROM Winners ORDER BY ID DESC LIMIT 1) ");
    // Mode 0 also narrows to the latest batch. So mode 0 gives the last batch of the last prize,
    // mode 1 every batch of that prize, and any higher mode every winner.
    if (selection.mode == 0)
        sql += QStringLiteral("AND A.BatchNo = (SELECT BatchNo FROM Winners ORDER BY ID DESC LIMIT 1) ");
    // A prize name narrows any mode further. The same test guards the bind below, so the
    // placeholder and its value always appear together.
    if (!selection.prize.isEmpty())
        sql += QStringLiteral("AND A.Prize = :prize ");
    sql += QStringLiteral("ORDER BY A.PrizeID, A.ID");

    Statement query = db.prepare(sql);
    if (!selection.prize.isEmpty())
        query.bind(":prize", selection.prize);
    const std::map<AuditFingerprint::RoundKey, QString> fingerprints = AuditFingerprint::ofRounds(db);
    QList<WinnerReportRow> rows;
    while (query.step()) {
        WinnerReportRow row;
        // Column 0 holds the prize and its item name: "一等奖" with "手机" becomes "一等奖 (手机)".
        row.prize = query.columnText(0);
        row.batch = query.isNull(1) ? QString() : QString::number(query.columnInt64(1));
        const QString memo = query.columnText(3);
        // The winner cell is the number, marked "(补抽)" for an added draw, followed by a space and
        // the user's memo when the number has one.
        row.winner = memo.isEmpty() ? query.columnText(2) : query.columnText(2) + QLatin1Char(' ') + memo;
        row.dateTime = query.columnText(4);
        // Fingerprints are keyed by prize position and batch, so a row without a batch gets none.
        if (!query.isNull(1)) {
            const auto found = fingerprints.find({query.columnInt(5), query.columnInt(1)});
            if (found != fingerprints.end())
                row.fingerprint = found->second;
        }
        rows << row;
    }
    return rows;
}

Report buildWinnerReport(QList<WinnerReportRow> rows, const QDateTime& printedAt)
{
    Report report;
    report.title = QStringLiteral("中奖名单");
    report.titleFont = QFont(QStringLiteral("宋体"), 16, QFont::Bold);
    report.cellFont = QFont(QStringLiteral("宋体"), 9);
    report.headerLeft = QStringLiteral("打印日期:") + printedAt.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    report.headerRight = QStringLiteral("第{PAGE}页");
    report.footer = QStringLiteral("第{PAGE}页 共{PAGES}页");
    report.rowUnits = 18;
    // One fingerprinted row is enough to add the column for every row.
    const bool fingerprinted = std::any_of(rows.cbegin(), rows.cend(),
                                           [](const WinnerReportRow& row) { return !row.fingerprint.isEmpty(); });
    // x and width are in report units, and the columns abut: 32 + 32 = 64, 64 + 116 = 180, 180 +
    // 196 = 376, 376 + 32 = 408. 中奖者 is 256 wide, or 192 wide when followed by the 64-wide 指纹 at
    // 600. Either way 备注 starts at 664 and the table ends at 728.
    report.columns = {
        {QStringLiteral("序号"), 32, 32, Qt::AlignRight},
        {QStringLiteral("中奖时间"), 64, 116, Qt::AlignHCenter},
        {QStringLiteral("奖项名称"), 180, 196, Qt::AlignLeft},
        {QStringLiteral("批次"), 376, 32, Qt::AlignHCenter},
        {QStringLiteral("中奖者"), 408, fingerprinted ? 192.0 : 256.0, Qt::AlignLeft},
    };
    if (fingerprinted)
        report.columns.append({QStringLiteral("指纹"), 600, 64, Qt::AlignHCenter});
    report.columns.append({QStringLiteral("备注"), 664, 64, Qt::AlignLeft});
    // The rows move into the shared row source, so the report owns them.
    report.rows = std::make_shared<WinnerRows>(std::move(rows));
    return report;
}
