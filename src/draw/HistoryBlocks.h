#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// The blocks of the draw log "History.txt": one per recorded round, one per restart.
namespace HistoryBlocks {

// The log keeps at most this many lines; a longer log is cut to kTrimmedLines, the
// newest ones.
inline constexpr int kMaxLines = 2000;
inline constexpr int kTrimmedLines = 1999;

// `fingerprint` (the round's audit fingerprint, when the trail keeps one) ends the
// block's header line.
QStringList roundBlock(const QString& prizeName, int batchNo, const QStringList& numbers,
                       bool added, const QDateTime& time, const QString& fingerprint = {});

// `name` is the prize's name, or "所有奖项" for a restart of every prize.
QStringList restartBlock(const QString& name, const QDateTime& time);

// Drops the oldest lines of a log longer than kMaxLines until kTrimmedLines remain.
void trim(QStringList& lines);

} // namespace HistoryBlocks
