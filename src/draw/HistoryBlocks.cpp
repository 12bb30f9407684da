/*
 * Builds the text blocks appended to the draw log. A round block is a dashed rule, then a header
 * line with prize, batch, count, time and an optional fingerprint, then an equals rule, then one
 * indented line per number. A restart block is framed by blank lines and star rules around its
 * title. trim keeps the log within kMaxLines.
 */
#include "draw/HistoryBlocks.h"

namespace HistoryBlocks {

namespace {

QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

QStringList roundBlock(const QString& prizeName, int batchNo, const QStringList& numbers,
                       bool added, const QDateTime& time, const QString& fingerprint)
{
    QStringList block;
    block.reserve(numbers.size() + 3);
    block << QString(77, QLatin1Char('-'));
    block << QStringLiteral(" 奖项名称:%1  批次:%2  中奖人数:%3  中奖时间:")
                 .arg(prizeName, QString::number(batchNo), QString::number(numbers.size()))
              + stamp(time) + (fingerprint.isEmpty() ? QString() : QStringLiteral("  指纹:") + fingerprint);
    block << QString(77, QLatin1Char('='));
    const QString mark = added ? QStringLiteral("(补抽)") : QString();
    for (const QString& number : numbers)
        block << QLatin1Char(' ') + number + mark;
    return block;
}

QStringList restartBlock(const QString& name, const QDateTime& time)
{
    const QString stars(77, QLatin1Char('*'));
    return {QString(), stars,
            QStringLiteral("       重新开始抽奖任务 (") + name + QStringLiteral(")  ") + stamp(time),
            stars, QString()};
}

void trim(QStringList& lines)
{
    // Only a log longer than kMaxLines is cut: 2001 lines lose the oldest 2, leaving 1999.
    if (lines.size() > kMaxLines)
        lines.remove(0, lines.size() - kTrimmedLines);
}

} // namespace HistoryBlocks
