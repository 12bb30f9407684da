#include "db/DrawDatabase.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Text that the operator compares without case (numbers, prize names) uses NOCASE, as
// the original engine compared all text. Yes/no columns hold 0/1.
const char* const kCreateTables = R"sql(
CREATE TABLE IF NOT EXISTS Users (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    Number    TEXT COLLATE NOCASE,
    Memo      TEXT,
    ImageFile TEXT,
    Group_ID  INTEGER,
    ZoneNo    INTEGER DEFAULT NULL
);
CREATE TABLE IF NOT EXISTS [Group] (
    Group_ID  INTEGER PRIMARY KEY AUTOINCREMENT,
    GroupName TEXT
);
CREATE TABLE IF NOT EXISTS Winners (
    ID        INTEGER PRIMARY KEY AUTOINCREMENT,
    PrizeID   INTEGER,
    Prize     TEXT COLLATE NOCASE,
    PrizeName VARCHAR(255),
    Added     INTEGER NOT NULL DEFAULT 0,
    DateTime  DATETIME,
    Number    TEXT COLLATE NOCASE,
    BatchNo   INTEGER,
    Invalid   INTEGER NOT NULL DEFAULT 0,
    Receive   INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS AuditLoads (
    ID         INTEGER PRIMARY KEY AUTOINCREMENT,
    PrizeID    INTEGER,
    Commitment TEXT NOT NULL,
    Seed       TEXT,
    RowCount   INTEGER NOT NULL,
    Snapshot   TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS AuditTrail (
    Seq    INTEGER PRIMARY KEY AUTOINCREMENT,
    Record TEXT NOT NULL,
    Hash   TEXT NOT NULL
);
)sql";

// After the upgrade, so that every indexed column exists.
const char* const kCreateIndexes = R"sql(
CREATE UNIQUE INDEX IF NOT EXISTS Users_Number ON Users (Number);
CREATE INDEX IF NOT EXISTS Users_Group_ID ON Users (Group_ID, ID);
CREATE INDEX IF NOT EXISTS Winners_Number ON Winners (Number);
CREATE INDEX IF NOT EXISTS Winners_PrizeID_BatchNo ON Winners (PrizeID, BatchNo);
)sql";

// Columns that older files lack, added in this order when missing. Existing winners
// get no item name and no round number, and count as not handed over.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* statement;
};
const AddedColumn kAddedColumns[] = {
    {"Winners", "PrizeName", "ALTER TABLE Winners ADD COLUMN PrizeName VARCHAR(255)"},
    {"Winners", "BatchNo", "ALTER TABLE Winners ADD COLUMN BatchNo INTEGER"},
    {"Winners", "Receive", "ALTER TABLE Winners ADD COLUMN Receive INTEGER NOT NULL DEFAULT 0"},
    {"Users", "ZoneNo", "ALTER TABLE Users ADD COLUMN ZoneNo INTEGER DEFAULT NULL"},
};

bool hasColumn(Database& db, const QString& table, const QString& column)
{
    Statement columns = db.prepare(QStringLiteral("SELECT name FROM pragma_table_info(?1)"));
    columns.bind(1, table);
    while (columns.step())
        if (columns.columnText(0).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void upgradeColumns(Database& db)
{
    for (const AddedColumn& added : kAddedColumns)
        if (!hasColumn(db, QString::fromLatin1(added.table), QString::fromLatin1(added.column)))
            db.exec(QString::fromLatin1(added.statement));
}

void ensureDefaultList(Database& db)
{
    Statement count = db.prepare(QStringLiteral("SELECT count(*) FROM [Group]"));
    if (count.step() && count.columnInt64(0) > 0)
        return;
    Statement insert =
        db.prepare(QStringLiteral("INSERT INTO [Group] (GroupName, Group_ID) VALUES (?1, 1)"));
    insert.bind(1, DrawDatabase::kDefaultListName);
    insert.run();
}

QString fileMessage(const QString& text, const QString& fileName)
{
    return text.arg(QDir::toNativeSeparators(fileName));
}

} // namespace

void DrawDatabase::open(const QString& fileName)
{
    close();
    m_fileName = fileName;
    const QString folder = QFileInfo(fileName).absolutePath();
    QDir().mkpath(folder);

    Database db(fileName);
    if (db.isReadOnly())
        throw DbError(fileMessage(QStringLiteral("数据库文件“%1”是只读的，无法记录抽奖数据"), fileName));
    // The rollback journal is a file beside the database: without it nothing can be
    // written, and a live draw must not find that out at its first round.
    if (!QFileInfo(folder).isWritable())
        throw DbError(fileMessage(QStringLiteral("数据库文件“%1”所在的文件夹不可写"), fileName));

    try {
        Transaction schema = db.transaction();
        db.exec(QString::fromLatin1(kCreateTables));
        upgradeColumns(db);
        db.exec(QString::fromLatin1(kCreateIndexes));
        ensureDefaultList(db);
        schema.commit();
    } catch (const DbError& e) {
        throw DbError(fileMessage(QStringLiteral("无法更新数据库文件“%1”："), fileName) + e.message(),
                      e.sql(), e.code());
    }
    m_db = std::move(db);
}

void DrawDatabase::close()
{
    m_db.close();
}

void DrawDatabase::reopen()
{
    if (m_fileName.isEmpty())
        throw DbError(QStringLiteral("数据库没有打开过"));
    open(m_fileName);
}

void DrawDatabase::compact()
{
    m_db.exec(QStringLiteral("VACUUM"));
}

DrawDatabase& drawDatabase()
{
    static DrawDatabase database;
    return database;
}
