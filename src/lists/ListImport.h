#pragma once

#include "lists/SourceTable.h"

#include <QList>
#include <QString>

#include <functional>

class Database;

// The answer to "“number”记录重复，是否去掉所有重复记录？".
enum class DuplicateAnswer {
    SkipAll,  // yes: skip this and every later duplicate of the run without asking
    Mark,     // no: import this one as "number(重复n)" and ask again at the next
    Cancel,   // cancel: stop; what was imported before stays
};

// Counters of one import run.
struct ImportCounts {
    qint64 imported = 0;            // every appended record
    qint64 importedDuplicates = 0;  // appended with the "(重复n)" mark
    qint64 removedDuplicates = 0;   // skipped duplicates
};

struct ImportResult {
    ImportCounts counts;
    bool cancelled = false;
    // Where a cancel at a duplicate stopped the run: the number, and the line (text) or
    // the row of the sheet as a person counts it.
    QString stoppedAtNumber;
    qint64 stoppedAtRow = 0;
    // The closing report ("数据导入完成！本次导入…"); empty when all counters are 0.
    QString report() const;
};

// How the columns of a sheet or table make a record.
struct ImportColumns {
    QList<int> numberColumns{0};     // 0-based columns forming the number, default the first
    QString separator = QStringLiteral(" ");
    bool align = false;              // pad merged values to their column's GBK width
};

// The texts of one row: checked columns form the number, the others the memo, a column
// named exactly "区号" the zone (never number nor memo). Number and memo are trimmed.
struct RowTexts {
    QString number;
    QString memo;
    QString zone;
};
RowTexts rowTexts(const SourceTable& table, qint64 row, const ImportColumns& columns);

// The column title that fills ZoneNo.
inline const QString kZoneColumnName = QStringLiteral("区号");

// Imports into one list of the draw database. The whole run is one transaction: an
// error rolls it back (the list stays as it was) and throws ImportError naming the file,
// the sheet and row where known and the cause; a cancel (the duplicate question or the
// progress callback) keeps what was imported before it.
class ListImporter {
public:
    ListImporter(Database& db, int groupId);

    // Asked at a duplicate while asking is on; unset means Cancel.
    std::function<DuplicateAnswer(const QString& number)> askDuplicate;
    // Rows done and rows in all; returning false cancels.
    std::function<bool(qint64 done, qint64 total)> progress;

    // A delimited text file. Never sets the zone.
    ImportResult importText(const QString& fileName);
    // A sheet or table already read; `fileName` names it in messages.
    ImportResult importTable(const QString& fileName, const SourceTable& table,
                             const ImportColumns& columns);

    // "“number”记录重复，是否去掉所有重复记录？"
    static QString duplicateQuestion(const QString& number);

private:
    class Run;
    Database& m_db;
    int m_groupId;
};
