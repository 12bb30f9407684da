#pragma once

#include "listwin/ListRecords.h"

#include <QAbstractTableModel>
#include <QCache>
#include <QHash>
#include <QImage>

#include <deque>
#include <optional>
#include <vector>

class Database;
class PhotoFolder;

// The records of one list for the record grid, in ID order. Only the IDs of the list are
// held; rows are read from the database a page at a time as the grid shows them and a
// bounded number of pages is kept, so a list of a million participants opens and scrolls
// at once. Editing a cell posts the record with the list manager's post rules; a row
// appended at the end stays pending until it has a number.
class UserRecordsModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { NumberColumn, MemoColumn, PictureColumn, ImageFileColumn, ZoneColumn, ColumnCount };
    // The thumbnail of the "图片" column (a QImage; null for a record without photo).
    static constexpr int ThumbnailRole = Qt::UserRole + 1;
    static constexpr int kPageRows = 256;
    static constexpr int kMaxPages = 64;

    UserRecordsModel(Database& db, ListRecords& records, PhotoFolder& photos,
                     const QString& errorPicture, QObject* parent = nullptr);

    // Shows another list (0: none).
    void setGroup(int groupId);
    int groupId() const { return m_groupId; }
    // Reads the list's IDs again (after a bulk change); pending input is dropped.
    void reload();
    // Forgets the cached page of a row and the thumbnail of a photo after a change.
    void refreshRow(int row);

    qint64 recordCount() const { return qint64(m_ids.size()); }
    qint64 idAt(int row) const;
    // -1 when the ID is not in the list.
    int rowOfId(qint64 id) const;
    // The stored record of a row, or the pending one.
    UserRecord recordAt(int row) const;

    // Appends an empty pending row (at most one) and returns its row.
    int appendRow();
    bool hasPending() const { return m_pending.has_value(); }
    // Posts the pending row: Posted, or the refusal (with its prompt shown).
    PostOutcome postPending();
    void cancelPending();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A record was stored, its photo changed or rows came or went (the status line and
    // the preview follow).
    void recordsChanged();

private:
    const UserRecord& cachedRecord(int row) const;
    QImage thumbnail(const QString& imageFile) const;
    bool applyEdit(UserRecord& record, int column, const QVariant& value) const;

    Database& m_db;
    ListRecords& m_records;
    PhotoFolder& m_photos;
    QString m_errorPicture;
    int m_groupId = 0;
    std::vector<qint64> m_ids;
    std::optional<UserRecord> m_pending;
    mutable QHash<int, std::vector<UserRecord>> m_pages;
    mutable std::deque<int> m_pageOrder;
    mutable QCache<QString, QImage> m_thumbnails;
    mutable QImage m_errorImage;
};
