#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class AppFolders;
class Database;
struct TSettings;

// The text export that runs on its own after a round ("中奖名单.txt" blocks), and the
// winner selection it shares with the automatic print.
namespace AutoWinners {

// The "... WHERE 1=1 AND ..." conditions of a mode: 0 the last recorded round, 1 the
// last recorded prize, 2 every winner (void ones included).
QString modeConditions(int mode);
// The rows of the automatic print: prize (with its item in brackets), round, number
// with "(补抽)", memo, time. A winner without an item name shows the prize name alone.
QString printSql(int mode);

// The folder to write into: empty when the setting is empty (no export). A path that
// names a Windows drive on another system means the "Export" folder of the
// application folder; a relative path is read inside the application folder.
QString exportFolder(const QString& setting, const AppFolders& folders);
// "中奖名单.txt", after "一等奖(第2批)" (mode 0) or "一等奖" (mode 1); characters that
// cannot stand in one file-name part become "_", so a prize name never leaves the folder.
QString exportFileName(Database& db, int mode);
// The file's lines: a block header at each change of prize or round, then
// "number memo" per winner. Throws DbError.
QStringList exportLines(Database& db, int mode, const QDateTime& now);

struct Result {
    enum Kind { Off, FolderMissing, FileInUse, Written, Failed } kind = Off;
    QString path;
    QString error;   // Failed: the reason
};
// Runs the whole export. Throws DbError.
Result exportWinners(Database& db, const TSettings& settings, const AppFolders& folders, const QDateTime& now);

// The balloon text of a missing folder.
inline const QString kFolderMissing = QStringLiteral("指定的自动导出中奖名单文件夹不存在，导出失败！");

} // namespace AutoWinners
