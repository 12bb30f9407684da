#pragma once

#include <QDir>
#include <QImage>
#include <QStringList>

// Writes generated files below the output folder. Every file goes through a temporary
// file and a rename, so an interrupted run never leaves a half-written asset; failures
// are collected and reported at the end instead of stopping the run.
class AssetSink
{
public:
    explicit AssetSink(const QString& root);

    QString root() const { return m_root.absolutePath(); }
    QString path(const QString& relative) const { return m_root.filePath(relative); }

    void makeFolder(const QString& relative);
    void savePng(const QString& relative, const QImage& image);
    void saveJpeg(const QString& relative, const QImage& image, int quality = 92);
    void saveBytes(const QString& relative, const QByteArray& bytes);
    void fail(const QString& message) { m_errors << message; }

    int written() const { return m_written; }
    const QStringList& errors() const { return m_errors; }

private:
    void saveImage(const QString& relative, const QImage& image, const char* format, int quality);
    bool prepareFolderOf(const QString& relative);

    QDir m_root;
    int m_written = 0;
    QStringList m_errors;
};
