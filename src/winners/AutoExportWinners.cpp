/*
 * Writes the winner list to a text file without the operator's help and supplies the winner
 * selection the automatic print shares. modeConditions narrows both queries to the latest round,
 * the latest prize or every winner. exportWinners resolves the folder, names the file from the
 * latest winner row, checks that the file is not in use, builds the lines, then writes them
 * GBK-encoded with CRLF endings through writeFileAtomically.
 */
#include "winners/AutoExportWinners.h"

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/Database.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace AutoWinners {

// "Last" means the row with the highest ID in Winners. Mode 0 adds its BatchNo on top of its
// PrizeID, and modes 2 and up add nothing.
QString modeConditions(int mode)
{
    QString sql;
    if (mode < 2)
        sql += QStringLiteral(" AND A.PrizeID = (SELECT PrizeID FROM Winners ORDER BY ID DESC LIMIT 1)");
    if (mode == 0)
        sql += QStringLiteral(" AND A.BatchNo = (SELECT BatchNo FROM Winners ORDER BY ID DESC LIMIT 1)");
    return sql;
}

QString printSql(int mode)
{
    // "WHERE 1=1" lets the mode conditions be appended, each starting with AND.
    return QStringLiteral(
               "SELECT COALESCE(A.Prize, '') || CASE WHEN COALESCE(A.PrizeName, '') = '' THEN '' "
               "ELSE ' (' || A.PrizeName || ')' END AS Prize, A.BatchNo, "
               "COALESCE(A.Number, '') || CASE WHEN A.Added THEN '(补抽)' ELSE '' END AS Number, "
               "B.Memo, A.DateTime FROM Winners A LEFT JOIN Users B ON A.Number = B.Number WHERE 1=1")
        + modeConditions(mode) + QStringLiteral(" ORDER BY A.PrizeID, A.ID");
}

QString exportFolder(const QString& setting, const AppFolders& folders)
{
    const QString path = setting.trimmed();
    if (path.isEmpty())
        return QString();
#ifndef Q_OS_WIN
    // Example: "D:\Winners" on a non-Windows system gives the application folder's "Export/",
    // which is created first.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:([\\\\/]|$)"));
    if (drive.match(path).hasMatch()) {
        const QString folder = folders.appFolder() + QStringLiteral("Export/");
        QDir().mkpath(folder);
        return folder;
    }
#endif
    // A relative folder is taken inside the application folder, not wherever the
    // program happened to be started from.
    if (QDir::isRelativePath(path))
        return folders.appFolder() + path;
    return path;
}

namespace {

QString cleanFileNamePart(QString name)
{
    // Path separators, the characters Windows forbids and control characters each become "_", so
    // the name holds no folder part.
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    return name;
}

} // namespace

QString exportFileName(Database& db, int mode)
{
    const QString base = QStringLiteral("中奖名单.txt");
    if (mode >= 2)
        return base;
    // With no winners the prefix stays empty and the name is the base alone.
    Statement last = db.prepare(QStringLiteral("SELECT Prize, BatchNo FROM Winners ORDER BY ID DESC LIMIT 1"));
    QString prefix;
    if (last.step())
        prefix = mode == 0 ? QStringLiteral("%1(第%2批)").arg(last.columnText(0)).arg(last.columnInt(1))
                           : last.columnText(0);
    return cleanFileNamePart(prefix + base);
}

QStringList exportLines(Database& db, int mode, const QDateTime& now)
{
    const QString condition = modeConditions(mode);
    Statement count = db.prepare(
        QStringLiteral("SELECT COUNT(*) FROM Winners A WHERE 1=1") + condition);
    // The count covers the whole selection, and every block header shows that same total.
    const int total = count.step() ? count.columnInt(0) : 0;

    Statement q = db.prepare(
        QStringLiteral("SELECT COALESCE(A.Prize, '') || CASE WHEN A.Added THEN '(补抽)' ELSE '' END, A.BatchNo, "
                       "COALESCE(A.Number, ''), COALESCE(B.Memo, '') "
                       "FROM Winners A LEFT JOIN Users B ON A.Number = B.Number WHERE 1=1")
        + condition + QStringLiteral(" ORDER BY A.PrizeID, A.ID"));
    const QString dashes(81, QLatin1Char('-'));
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QStringList lines;
    bool first = true;
    QString lastPrize;
    int lastBatch = 0;
    while (q.step()) {
        const QString prize = q.columnText(0);
        const int batch = q.columnInt(1);
        // Rows come ordered by PrizeID and then ID, so a header is written only where the prize
        // text or the batch changes from the row before.
        if (first || prize != lastPrize || batch != lastBatch) {
            lines << dashes
                  << QStringLiteral(" 奖项名称:%1  批次:%2  中奖人数:%3  中奖时间:").arg(prize).arg(batch).arg(total)
                         + stamp
                  << dashes;
            first = false;
            lastPrize = prize;
            lastBatch = batch;
        }
        lines << QStringLiteral("%1 %2").arg(q.columnText(2), q.columnText(3));
    }
    return lines;
}

Result exportWinners(Database& db, const TSettings& settings, const AppFolders& folders, const QDateTime& now)
{
    Result result;
    const QString folder = exportFolder(settings.AutoExportPath, folders);
    if (folder.isEmpty())
        return result;
    // The folder must already exist; only the drive-letter case in exportFolder creates one.
    if (!QFileInfo(folder).isDir()) {
        result.kind = Result::FolderMissing;
        return result;
    }
    result.path = QDir(folder).filePath(exportFileName(db, settings.AutoExportMode));
    // An open file is reported before any query is run or anything is written.
    if (FileInUse(result.path)) {
        result.kind = Result::FileInUse;
        return result;
    }
    const QStringList lines = exportLines(db, settings.AutoExportMode, now);
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    // Written or Failed is set only here, with the path filled in; earlier exits leave the path
    // empty.
    result.kind = writeFileAtomically(result.path, Gbk::encode(text), &result.error) ? Result::Written : Result::Failed;
    return result;
}

} // namespace AutoWinners
