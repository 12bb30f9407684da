/*
 * Serves one list's records to the grid while holding only their IDs, which reload fills in
 * ascending order. cachedRecord reads rows a page at a time and keeps a bounded set of pages, and
 * thumbnail keeps a cost-bounded image cache. Edits go through applyEdit and are stored with
 * ListRecords::post; refreshRow then drops the affected page and thumbnail. A pending row sits
 * just past the last ID, so rowCount is the ID count plus one while it exists. Posting it appends
 * its ID, and cancelPending removes it.
 */
#include "listwin/UserRecordsModel.h"

#include "db/Database.h"
#include "listwin/PhotoFolder.h"

#include <QBrush>
#include <QFileInfo>
#include <QImageReader>
#include <QPalette>
#include <QApplication>

#include <algorithm>

namespace {

// Thumbnails are decoded small: the cell stretches them anyway.
const QSize kThumbnailSize(96, 72);

// Fits the image inside 96 × 72 keeping its aspect, so 4000 × 3000 becomes 96 × 72 and 3000 × 4000
// becomes 54 × 72. expandedTo keeps a very thin picture from rounding to zero height or width, as
// 10000 × 10 would.
QImage readThumbnail(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kThumbnailSize, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

} // namespace

UserRecordsModel::UserRecordsModel(Database& db, ListRecords& records, PhotoFolder& photos,
                                   const QString& errorPicture, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_records(records), m_photos(photos),
      m_errorPicture(errorPicture), m_thumbnails(16 * 1024)   // cost in KiB: 16 MiB
{
}

void UserRecordsModel::setGroup(int groupId)
{
    m_groupId = groupId;
    reload();
}

// The whole grid is reset, so every cached page, thumbnail and the pending row go with the old
// IDs. Group 0 leaves the list empty.
void UserRecordsModel::reload()
{
    beginResetModel();
    m_pending.reset();
    m_pages.clear();
    m_pageOrder.clear();
    m_thumbnails.clear();
    m_ids.clear();
    if (m_groupId != 0) {
        Statement q = m_db.prepare(QStringLiteral("SELECT ID FROM Users WHERE Group_ID = :g ORDER BY ID"));
        q.bind(":g", m_groupId);
        while (q.step())
            m_ids.push_back(q.columnInt64(0));
    }
    endResetModel();
    emit recordsChanged();
}

// The old page's thumbnail is removed first, because the stored image name may have changed.
// cachedRecord then reloads the page, and the new name's thumbnail is removed too, so a replaced
// photo under the same file name is read again.
void UserRecordsModel::refreshRow(int row)
{
    if (row >= 0 && row < int(m_ids.size())) {
        const int page = row / kPageRows;
        if (m_pages.contains(page)) {
            m_thumbnails.remove(m_pages[page][row % kPageRows].imageName());
            m_pages.remove(page);
            m_pageOrder.erase(std::find(m_pageOrder.begin(), m_pageOrder.end(), page));
        }
        const UserRecord fresh = cachedRecord(row);
        m_thumbnails.remove(fresh.imageName());
    }
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    emit recordsChanged();
}

qint64 UserRecordsModel::idAt(int row) const
{
    return row >= 0 && row < int(m_ids.size()) ? m_ids[size_t(row)] : 0;
}

// The binary search relies on m_ids staying ascending: ORDER BY ID on load, and postPending
// appends only a larger ID.
int UserRecordsModel::rowOfId(qint64 id) const
{
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), id);
    return it != m_ids.end() && *it == id ? int(it - m_ids.begin()) : -1;
}

// With 600 IDs, row 520 is page 2, so first is 512 and last is 599, and one query by ID range
// reads those 88 records. Pages are evicted in the order they were loaded, not by last use, so at
// most 64 × 256 records stay in memory.
const UserRecord& UserRecordsModel::cachedRecord(int row) const
{
    const int page = row / kPageRows;
    auto it = m_pages.find(page);
    if (it == m_pages.end()) {
        const size_t first = size_t(page) * kPageRows;
        const size_t last = std::min(m_ids.size(), first + kPageRows) - 1;
        std::vector<UserRecord> rows;
        rows.reserve(last - first + 1);
        Statement q = m_db.prepare(QStringLiteral(
            "SELECT ID, Number, Memo, ImageFile, ZoneNo FROM Users"
            " WHERE Group_ID = :g AND ID BETWEEN :a AND :b ORDER BY ID"));
        q.bind(":g", m_groupId);
        q.bind(":a", m_ids[first]);
        q.bind(":b", m_ids[last]);
        while (q.step()) {
            UserRecord r;
            r.id = q.columnInt64(0);
            r.groupId = m_groupId;
            r.number = q.columnText(1);
            r.memo = q.isNull(2) ? QVariant() : QVariant(q.columnText(2));
            r.imageFile = q.isNull(3) ? QVariant() : QVariant(q.columnText(3));
            r.zoneNo = q.isNull(4) ? QVariant() : QVariant(q.columnInt64(4));
            rows.push_back(std::move(r));
        }
        // A row deleted behind the grid's back leaves an empty record in its place.
        std::vector<UserRecord> aligned(last - first + 1);
        size_t k = 0;
        for (size_t i = first; i <= last; ++i) {
            while (k < rows.size() && rows[k].id < m_ids[i])
                ++k;
            if (k < rows.size() && rows[k].id == m_ids[i])
                aligned[i - first] = rows[k];
            else
                aligned[i - first].id = m_ids[i];
        }
        // Full: the page loaded earliest is dropped before the new one goes in.
        if (int(m_pageOrder.size()) >= kMaxPages) {
            m_pages.remove(m_pageOrder.front());
            m_pageOrder.pop_front();
        }
        it = m_pages.insert(page, std::move(aligned));
        m_pageOrder.push_back(page);
    }
    return (*it)[size_t(row % kPageRows)];
}

UserRecord UserRecordsModel::recordAt(int row) const
{
    if (row >= 0 && row < int(m_ids.size()))
        return cachedRecord(row);
    if (m_pending && row == int(m_ids.size()))
        return *m_pending;
    return {};
}

QImage UserRecordsModel::thumbnail(const QString& imageFile) const
{
    if (imageFile.isEmpty())
        return {};
    if (const QImage* cached = m_thumbnails.object(imageFile))
        return *cached;
    const QString path = m_photos.path(imageFile);
    QImage image = path.isEmpty() || !QFileInfo(path).isFile() ? QImage() : readThumbnail(path);
    if (image.isNull()) {
        if (m_errorImage.isNull())
            m_errorImage = readThumbnail(m_errorPicture);
        image = m_errorImage;
    }
    // The cache cost is in KiB with a floor of 1, so the 16 MiB budget holds about 600 thumbnails
    // of 96 × 72 at 4 bytes a pixel, each costing 27. A missing or unreadable photo caches the
    // error picture under its own name.
    m_thumbnails.insert(imageFile, new QImage(image), int(std::max<qsizetype>(1, image.sizeInBytes() / 1024)));
    return image;
}

int UserRecordsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size()) + (m_pending ? 1 : 0);
}

int UserRecordsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Every role reads its record through recordAt, so the pending row shows its unsaved values like a
// stored one.
QVariant UserRecordsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const UserRecord r = recordAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        switch (index.column()) {
        case NumberColumn: return r.number;
        case MemoColumn: return r.memo.toString();
        case ImageFileColumn: return r.imageName();
        case ZoneColumn: return r.zoneNo.isNull() ? QVariant(QString()) : r.zoneNo;
        default: return {};
        }
    case ThumbnailRole:
        return index.column() == PictureColumn ? QVariant(thumbnail(r.imageName())) : QVariant();
    case Qt::BackgroundRole:
        // An imported duplicate stands out.
        if (r.number.contains(QStringLiteral("(重复")))
            return QApplication::palette().brush(QPalette::ToolTipBase);
        return {};
    case Qt::ForegroundRole:
        if (r.number.contains(QStringLiteral("(重复")))
            return QBrush(Qt::black);
        return {};
    default:
        return {};
    }
}

QVariant UserRecordsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    // Row headers count from 1, and an out-of-range column gets an empty caption from value().
    if (orientation == Qt::Vertical)
        return section + 1;
    static const QStringList captions = {
        QStringLiteral("抽奖显示内容(号码/姓名)"), QStringLiteral("备注"), QStringLiteral("图片"),
        QStringLiteral("图片文件"), QStringLiteral("区号")};
    return captions.value(section);
}

Qt::ItemFlags UserRecordsModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == NumberColumn || index.column() == MemoColumn || index.column() == ZoneColumn)
        f |= Qt::ItemIsEditable;
    return f;
}

// False means the value is refused and the record is left unchanged. For the zone, blank or spaces
// clear it, " 12 " gives 12, and "1a" is refused. An empty memo is stored as null.
bool UserRecordsModel::applyEdit(UserRecord& record, int column, const QVariant& value) const
{
    const QString text = value.toString();
    switch (column) {
    case NumberColumn: record.number = text; return true;
    case MemoColumn: record.memo = text.isEmpty() ? QVariant() : QVariant(text); return true;
    case ZoneColumn: {
        if (text.trimmed().isEmpty()) {
            record.zoneNo = QVariant();
            return true;
        }
        bool ok = false;
        const int zone = text.trimmed().toInt(&ok);
        if (!ok)
            return false;   // a zone is a whole number
        record.zoneNo = zone;
        return true;
    }
    default: return false;
    }
}

bool UserRecordsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row();
    if (m_pending && row == int(m_ids.size())) {
        // A copy is edited, so a refused value leaves the pending row as it was. If the post after
        // the number edit is refused, the row stays pending.
        UserRecord edited = *m_pending;
        if (!applyEdit(edited, index.column(), value))
            return false;
        *m_pending = edited;
        emit dataChanged(index, index);
        // The new row is stored as soon as it has a number.
        if (index.column() == NumberColumn)
            postPending();
        return true;
    }
    UserRecord record = recordAt(row);
    // An id of 0 is taken to mean no stored record, so the edit is refused.
    if (record.id == 0 || !applyEdit(record, index.column(), value))
        return false;
    if (m_records.post(record) != PostOutcome::Posted) {
        refreshRow(row);   // the grid shows the stored value again
        return false;
    }
    refreshRow(row);
    return true;
}

// Only one pending row exists. A second call inserts nothing and returns that same row, the one
// just past the last ID.
int UserRecordsModel::appendRow()
{
    if (!m_pending) {
        const int row = int(m_ids.size());
        beginInsertRows({}, row, row);
        UserRecord r;
        r.groupId = m_groupId;
        m_pending = r;
        endInsertRows();
    }
    return int(m_ids.size());
}

PostOutcome UserRecordsModel::postPending()
{
    if (!m_pending)
        return PostOutcome::Posted;
    const PostOutcome outcome = m_records.post(*m_pending);
    // Row count does not change, because the pending row becomes the last stored row, so only
    // dataChanged is sent. The page of that row is dropped because it may have been cached when it
    // was shorter: a page loaded with 600 IDs holds 88 records and has no slot for row 600.
    if (outcome == PostOutcome::Posted) {
        // IDs only grow, so the new record is the last of the list.
        m_ids.push_back(m_pending->id);
        m_pending.reset();
        const int row = int(m_ids.size()) - 1;
        m_pages.remove(row / kPageRows);
        std::erase(m_pageOrder, row / kPageRows);
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
        emit recordsChanged();
    }
    return outcome;
}

void UserRecordsModel::cancelPending()
{
    if (!m_pending)
        return;
    const int row = int(m_ids.size());
    beginRemoveRows({}, row, row);
    m_pending.reset();
    endRemoveRows();
}
