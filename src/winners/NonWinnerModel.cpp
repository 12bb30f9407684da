/*
 * Lists the participants that have no Winners row. reload keeps only their IDs in ascending order.
 * data asks row() for an entry, which reads the entry's 256-row page on first use and caches it.
 * ImageFileRole carries the photo name for a delegate, and exportSql applies the same filter and
 * order in a single query.
 */
#include "winners/NonWinnerModel.h"

#include "db/Database.h"

namespace {

// A void winner still has its Winners row, so it is not listed as a non-winner.
const char* const kNonWinner = "NOT EXISTS (SELECT 1 FROM Winners W WHERE W.Number = A.Number)";

} // namespace

NonWinnerModel::NonWinnerModel(Database& db, QObject* parent) : QAbstractTableModel(parent), m_db(db) {}

void NonWinnerModel::reload()
{
    beginResetModel();
    m_ids.clear();
    m_pages.clear();
    try {
        Statement q = m_db.prepare(QStringLiteral("SELECT A.ID FROM Users A WHERE ") + QString::fromUtf8(kNonWinner)
                                   + QStringLiteral(" ORDER BY A.ID"));
        while (q.step())
            m_ids.push_back(q.columnInt64(0));
    } catch (...) {
        // Ends the reset before rethrowing so begin and end stay paired; the model is left empty.
        endResetModel();
        throw;
    }
    endResetModel();
}

int NonWinnerModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: no index has child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_ids.size());
}

int NonWinnerModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

const NonWinnerModel::Row* NonWinnerModel::row(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_ids.size()))
        return nullptr;
    // Example: with 700 IDs, index 600 falls on page 2, which covers positions 512 to 699.
    const int page = index / kPageSize;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        const int first = page * kPageSize;
        const int last = std::min<int>(first + kPageSize, static_cast<int>(m_ids.size())) - 1;
        std::vector<Row> rows;
        rows.reserve(last - first + 1);
        try {
            // The identifiers are ascending, so one range holds the page.
            Statement q = m_db.prepare(QStringLiteral(
                "SELECT A.ID, A.Number, A.Memo, B.GroupName, A.ImageFile FROM Users A "
                "LEFT JOIN [Group] B ON A.Group_ID = B.Group_ID WHERE A.ID BETWEEN :first AND :last AND ")
                + QString::fromUtf8(kNonWinner) + QStringLiteral(" ORDER BY A.ID"));
            q.bind(":first", m_ids[first]);
            q.bind(":last", m_ids[last]);
            while (q.step())
                rows.push_back({q.columnText(1), q.columnText(2), q.columnText(3), q.columnText(4)});
        } catch (...) {
            // A failing read shows empty cells; the next reload reports the fault.
        }
        // Pads the page to its full length, so index % kPageSize stays in range even when fewer
        // rows came back.
        rows.resize(last - first + 1);
        // Caps the cache: past 64 pages it is dropped and filled again as views scroll.
        if (m_pages.size() > 64)
            m_pages.clear();
        it = m_pages.insert(page, std::move(rows));
    }
    // The position inside the page is index % 256; for index 600 that is 88.
    return &(*it)[index % kPageSize];
}

QVariant NonWinnerModel::data(const QModelIndex& index, int role) const
{
    const Row* r = index.isValid() ? row(index.row()) : nullptr;
    if (!r)
        return {};
    // Answered for any column, so a delegate on the image column can read it.
    if (role == ImageFileRole)
        return r->image;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case NumberColumn: return r->number;
    case MemoColumn: return r->memo;
    case GroupColumn: return r->group;
    default: return {};
    }
}

QVariant NonWinnerModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QStringList headers{QStringLiteral("抽奖号码(姓名)"), QStringLiteral("备注"),
                                     QStringLiteral("所属名单"), QStringLiteral("图片")};
    // value() gives an empty string for a section past the four names.
    return headers.value(section);
}

QString NonWinnerModel::exportSql()
{
    return QStringLiteral("SELECT A.Number AS [抽奖号码(姓名)], A.Memo AS [备注], B.GroupName AS [所属名单] "
                          "FROM Users A "
                          "LEFT JOIN [Group] B ON A.Group_ID = B.Group_ID WHERE ")
        + QString::fromUtf8(kNonWinner) + QStringLiteral(" ORDER BY A.ID");
}
