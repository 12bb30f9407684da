/*
 * Splits imported text files into lines, and each line into a number and a memo. decodeText
 * refuses UTF-16 and otherwise decodes through Gbk::decodeAuto, and splitLines breaks the text at
 * CR, LF or CR LF. chooseDelimiter picks the delimiter from the first line. parseLine then marks
 * spaces as '|' so splitFields keeps them inside fields, and cleanField trims each field and turns
 * the marks back into spaces.
 */
#include "lists/TextTokenizer.h"

#include "platform/Gbk.h"

namespace TextTokenizer {

namespace {

bool isBlank(QChar c)
{
    // Codes 1 to 32 count as blank. Code 0 never reaches this check, because splitFields stops at
    // the first NUL.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

} // namespace

QChar chooseDelimiter(const QString& firstLine)
{
    if (firstLine.contains(QLatin1Char(',')))
        return QLatin1Char(',');
    if (firstLine.contains(QLatin1Char(';')))
        return QLatin1Char(';');
    return QLatin1Char('\t');
}

QStringList splitFields(const QString& line, QChar delimiter)
{
    QStringList fields;
    // A NUL ends the line, as it ends the text the rule was made for.
    const qsizetype n = line.indexOf(QChar(0)) < 0 ? line.size() : line.indexOf(QChar(0));
    const QChar quote = QLatin1Char('"');
    qsizetype p = 0;
    while (p < n && isBlank(line[p]))
        ++p;
    while (p < n) {
        QString field;
        if (line[p] == quote) {
            // To the next single quote; a doubled one stands for one; unclosed: the rest.
            ++p;
            while (p < n) {
                if (line[p] == quote) {
                    // Example: "a""b" yields a"b, and "ab with no closing quote yields ab.
                    if (p + 1 < n && line[p + 1] == quote) {
                        field += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                field += line[p++];
            }
        } else {
            const qsizetype begin = p;
            // An unquoted field stops at the delimiter or at any character up to code 32. In
            // parseLine's text, spaces are '|' by then, so only tabs and control characters end
            // it.
            while (p < n && line[p].unicode() > 32 && line[p] != delimiter)
                ++p;
            field = line.mid(begin, p - begin);
        }
        fields << field;
        while (p < n && isBlank(line[p]))
            ++p;
        if (p < n && line[p] == delimiter) {
            // A delimiter at the very end adds an empty last field: "1,2," gives "1", "2" and "".
            if (p + 1 == n)
                fields << QString();
            ++p;
            while (p < n && isBlank(line[p]))
                ++p;
        }
    }
    return fields;
}

QString cleanField(const QString& field)
{
    qsizetype begin = 0, end = field.size();
    while (begin < end && field[begin].unicode() <= 32)
        ++begin;
    while (end > begin && field[end - 1].unicode() <= 32)
        --end;
    QString cleaned = field.mid(begin, end - begin);
    // Every '|' becomes a space, including one that was already in the source line.
    cleaned.replace(QLatin1Char('|'), QLatin1Char(' '));
    return cleaned;
}

LineTexts parseLine(const QString& line, QChar delimiter)
{
    QString marked = line;
    // Spaces become '|' so splitFields keeps them inside fields: "A 1,x y" gives number "A 1" and
    // memo "x y".
    marked.replace(QLatin1Char(' '), QLatin1Char('|'));
    const QStringList fields = splitFields(marked, delimiter);
    LineTexts texts;
    if (fields.isEmpty())
        return texts;
    texts.number = cleanField(fields.front()).trimmed();
    QString memo;
    // The fields after the first are joined with single spaces into the memo; cleanField then
    // drops the trailing one.
    for (qsizetype i = 1; i < fields.size(); ++i)
        memo += fields[i] + QLatin1Char(' ');
    texts.memo = cleanField(memo).trimmed();
    return texts;
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype begin = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(begin, i - begin);
        // CR LF counts as one line end, while a lone CR or LF each ends a line, so "a\n\nb" gives
        // "a", "" and "b".
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        begin = i + 1;
    }
    // A text that ends in a line break adds no empty last line.
    if (begin < n)
        lines << text.mid(begin);
    return lines;
}

bool decodeText(const QByteArray& bytes, QString& text, QString& error)
{
    const bool utf16Mark = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    // Neither GBK nor UTF-8 text holds a NUL byte; UTF-16 has one in every line end at
    // least, even when its lines are all Chinese.
    const bool nuls = bytes.contains('\0');
    // Any NUL byte is taken as UTF-16, even without a byte-order mark.
    if (utf16Mark || nuls) {
        error = QStringLiteral("文本文件是 UTF-16 (Unicode) 编码，无法导入，请另存为 UTF-8 或 ANSI 编码后再导入");
        text.clear();
        return false;
    }
    text = Gbk::decodeAuto(bytes);
    error.clear();
    return true;
}

} // namespace TextTokenizer
