/*
 * Writes generated assets under a root folder. Each save first creates the parent folders, then
 * writes through QSaveFile so the target only changes on commit. On success it bumps the written
 * count; on failure it adds a message to the error list and carries on. Null images are refused,
 * and JPEG input is first converted to an opaque format.
 */
#include "AssetSink.h"

#include <QFileInfo>
#include <QSaveFile>

AssetSink::AssetSink(const QString& root)
    : m_root(root)
{
}

void AssetSink::makeFolder(const QString& relative)
{
    if (!m_root.mkpath(relative))
        fail(QStringLiteral("cannot create folder %1").arg(path(relative)));
}

bool AssetSink::prepareFolderOf(const QString& relative)
{
    const QString folder = QFileInfo(path(relative)).absolutePath();
    // mkpath also returns true when the folder already exists, so repeated saves into one folder
    // succeed.
    if (QDir().mkpath(folder))
        return true;
    fail(QStringLiteral("cannot create folder %1").arg(folder));
    return false;
}

void AssetSink::savePng(const QString& relative, const QImage& image)
{
    // Quality -1 makes Qt use its default setting for PNG.
    saveImage(relative, image, "PNG", -1);
}

void AssetSink::saveJpeg(const QString& relative, const QImage& image, int quality)
{
    // JPEG has no alpha, so the image is flattened to RGB32 before encoding.
    saveImage(relative, image.convertToFormat(QImage::Format_RGB32), "JPG", quality);
}

void AssetSink::saveImage(const QString& relative, const QImage& image, const char* format,
                          int quality)
{
    if (image.isNull()) {
        fail(QStringLiteral("%1: nothing was drawn").arg(relative));
        return;
    }
    if (!prepareFolderOf(relative))
        return;
    QSaveFile file(path(relative));
    // If open, encode or commit fails, the target file is left as it was; an uncommitted QSaveFile
    // discards its temporary file.
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, format, quality) || !file.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path(relative), file.errorString()));
        return;
    }
    ++m_written;
}

void AssetSink::saveBytes(const QString& relative, const QByteArray& bytes)
{
    if (!prepareFolderOf(relative))
        return;
    QSaveFile file(path(relative));
    // A short write counts as a failure, just like a failed open or commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        fail(QStringLiteral("cannot write %1: %2").arg(path(relative), file.errorString()));
        return;
    }
    ++m_written;
}
