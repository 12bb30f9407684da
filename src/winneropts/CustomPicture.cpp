/*
 * Copies a picture file into a folder under its bare file name. It reads the whole source into
 * memory, creates the folder when needed, then writes through writeFileAtomically; each failure
 * returns an empty name and, when a pointer is given, its reason.
 */
#include "winneropts/CustomPicture.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString copyPictureInto(const QString& source, const QString& folder, QString* error)
{
    const QFileInfo from(source);
    const QString name = from.fileName();
    const QString target = QDir(folder).filePath(name);
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("没有文件名");
        return {};
    }
    // Comparing canonical paths catches a source that already lies in the folder, so it is
    // returned without being reread or rewritten over itself.
    if (QFileInfo(target).exists() && QFileInfo(target).canonicalFilePath() == from.canonicalFilePath())
        return name;
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = input.errorString();
        return {};
    }
    const QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        if (error)
            *error = input.errorString();
        return {};
    }
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("无法创建文件夹 %1").arg(QDir::toNativeSeparators(folder));
        return {};
    }
    if (!writeFileAtomically(target, bytes, error))
        return {};
    return name;
}
