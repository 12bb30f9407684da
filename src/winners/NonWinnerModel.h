#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include <vector>

class Database;

// The participants who have no winner row at all (void ones count as won), for a
// list of up to a million: only their identifiers are held; the rows are read a page
// at a time when a view asks for them.
class NonWinnerModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, MemoColumn, GroupColumn, ImageColumn, ColumnCount };
    static constexpr int kPageSize = 256;
    // The stored image name of a row, under this role of any column.
    static constexpr int ImageFileRole = Qt::UserRole + 1;   // as ThumbnailDelegate reads it

    explicit NonWinnerModel(Database& db, QObject* parent = nullptr);

    // Reads the identifiers again. Throws DbError.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The export: 抽奖号码(姓名), 备注, 所属名单 (its column names) of every non-winner.
    static QString exportSql();

private:
    struct Row {
        QString number, memo, group, image;
    };
    const Row* row(int index) const;

    Database& m_db;
    std::vector<qint64> m_ids;
    mutable QHash<int, std::vector<Row>> m_pages;
};
