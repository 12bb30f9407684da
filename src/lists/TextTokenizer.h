#pragma once

#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>

// The delimited-text rules of the list import: the delimiter is chosen from the first
// line, spaces survive inside fields, a quoted field may hold the delimiter.
namespace TextTokenizer {

// "," when the line holds a comma, else ";" when it holds a semicolon, else tab.
QChar chooseDelimiter(const QString& firstLine);

// The raw fields of a line, spaces already turned into '|' (as the rule wants them).
QStringList splitFields(const QString& line, QChar delimiter);

// Leading and trailing characters up to code 32 removed, then '|' back to spaces.
QString cleanField(const QString& field);

// The number and memo of one line (both trimmed); the number is empty for a line to skip.
struct LineTexts {
    QString number;
    QString memo;
};
LineTexts parseLine(const QString& line, QChar delimiter);

// Lines end at CR, LF or CR LF; the empty lines are kept (they count as line indexes).
QStringList splitLines(const QString& text);

// The file's bytes as text: valid UTF-8 (with or without byte-order mark) is UTF-8,
// anything else GBK. Returns false with `error` for UTF-16 text, which must be saved
// again in another encoding.
bool decodeText(const QByteArray& bytes, QString& text, QString& error);

} // namespace TextTokenizer
