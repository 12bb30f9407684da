/*
 * Loads and saves a history kept as GBK text, one entry per line. Loading accepts CR LF, LF or CR
 * breaks, and saving ends every line with CR LF and replaces the file atomically. A failure to
 * open or write throws FileError naming the file in native separators.
 */
#include "core/FileError.h"
#include "core/SysPublic.h"

#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFile>

namespace {

// Lines ended by CR LF, LF or CR; a break at the very end opens no further line.
QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // CR LF counts as one break: the LF is skipped so it does not end an extra empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text after the last break becomes a final line, so "a\r\n" gives one line and "" gives none.
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

} // namespace

QStringList LoadHistoryLines(const QString& fileName)
{
    QFile file(fileName);
    // A missing file is an empty history, not an error.
    if (!file.exists())
        return {};
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("无法读取文件“%1”：%2")
                            .arg(QDir::toNativeSeparators(fileName), file.errorString()));
    return splitLines(Gbk::decode(file.readAll()));
}

void SaveHistoryLines(const QStringList& lines, const QString& fileName)
{
    QByteArray bytes;
    // Every line, the last included, gets CR LF, so an empty list writes an empty file.
    for (const QString& line : lines)
        bytes += Gbk::encode(line) + "\r\n";

    QString reason;
    if (!writeFileAtomically(fileName, bytes, &reason))
        throw FileError(QStringLiteral("无法保存文件“%1”：%2")
                            .arg(QDir::toNativeSeparators(fileName), reason));
}
