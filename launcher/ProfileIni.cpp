/*
 * Reads one value from INI text. decodeProfileText turns the bytes into a string.
 * readProfileString then scans it line by line, remembering whether the current section matches.
 * readProfileFile supplies the file's bytes, or returns the default when the file cannot be
 * opened.
 */
#include "launcher/ProfileIni.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>

namespace openlet {
namespace {

QString unquoted(const QString &value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

} // namespace

QString decodeProfileText(const QByteArray &content)
{
    // The mark is stripped before decoding; a decoded U+FEFF is not removed by trimming and would
    // stop a first "[section]" line from starting with "[".
    static const QByteArray bom("\xEF\xBB\xBF");
    if (content.startsWith(bom))
        return QString::fromUtf8(content.mid(bom.size()));

    // Stateless decoding makes hasError cover this buffer alone; any invalid sequence sends the
    // whole content to the GB18030 path.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(content);
    if (!utf8.hasError())
        return text;

    // GB18030 is a superset of GBK, the code page the Windows tools write.
    QStringDecoder gbk("GB18030");
    // A Qt build without GB18030 gives an invalid decoder, and the local 8-bit encoding is used
    // instead.
    return gbk.isValid() ? gbk(content) : QString::fromLocal8Bit(content);
}

QString readProfileString(const QByteArray &content, const QString &section,
                          const QString &key, const QString &defaultValue)
{
    bool inSection = false;
    const QStringList lines = decodeProfileText(content).split(u'\n');
    for (const QString &rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // A header without "]" takes the rest of the line as its name; for example "[ Velko ]"
            // gives "Velko", which matches "velko".
            const QString name = line.mid(1, close < 0 ? -1 : close - 1).trimmed();
            // Every header decides again, so a later section with another name ends the match and
            // a repeated name starts it again.
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        // Lines before the first header are never searched, and ";" marks a comment only at the
        // start of a line.
        if (!inSection || line.startsWith(u';'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        if (line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return unquoted(line.mid(equals + 1).trimmed());
    }
    return defaultValue;
}

QString readProfileFile(const QString &filePath, const QString &section,
                        const QString &key, const QString &defaultValue)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return defaultValue;
    return readProfileString(file.readAll(), section, key, defaultValue);
}

} // namespace openlet
