/*
 * Copies, deletes and renames picture files inside the prize picture folder, and refuses any name
 * that isBareFileName rejects before the disk is touched. Each path is the name appended to
 * prizeFolder, so the folder string must already end with a separator.
 */
#include "prizes/PrizePictures.h"

#include "core/FileError.h"
#include "platform/AtomicFile.h"
#include "prizes/PrizeChecks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Every public function below calls this first; it throws FileError quoting the refused name.
void requireBare(const QString& name)
{
    if (!isBareFileName(name))
        throw FileError(QStringLiteral("文件名\"%1\"无效！").arg(name));
}

} // namespace

QString copyPrizePicture(const QString& sourcePath, const QString& prizeFolder)
{
    const QFileInfo source(sourcePath);
    const QString name = source.fileName();
    requireBare(name);
    const QString target = prizeFolder + name;
    // Copying a file onto itself would empty it: a picture already there is kept.
    if (QFileInfo::exists(target) && QFileInfo(target).canonicalFilePath() == source.canonicalFilePath())
        return name;
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法读取文件\"%1\"：%2").arg(sourcePath, in.errorString()));
    QString error;
    // The whole source file is read into memory and passed to writeFileAtomically as one block.
    if (!writeFileAtomically(target, in.readAll(), &error))
        throw FileError(QStringLiteral("无法写入文件\"%1\"：%2").arg(target, error));
    return name;
}

void deletePrizePicture(const QString& name, const QString& prizeFolder)
{
    requireBare(name);
    QFile file(prizeFolder + name);
    if (!file.remove())
        throw FileError(QStringLiteral("无法删除文件\"%1\"：%2").arg(file.fileName(), file.errorString()));
}

void renamePrizePicture(const QString& name, const QString& newName, const QString& prizeFolder)
{
    requireBare(name);
    requireBare(newName);
    // Equal names return before the file is touched, so renaming a file to its own name never
    // fails.
    if (name == newName)
        return;
    QFile file(prizeFolder + name);
    if (!file.rename(prizeFolder + newName))
        throw FileError(QStringLiteral("无法将文件\"%1\"改名为\"%2\"：%3").arg(name, newName, file.errorString()));
}
