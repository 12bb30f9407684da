#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The states of a draw, as stored in the engine's state field.
enum class DrawState : quint8 {
    Ready = 0,
    Rolling = 1,
    RoundDone = 2,
    PrizeDone = 3,
    PrizeDoneListDue = 4,   // prize done, the winner list is shown next
    AllDone = 5,
    Closing = 6,
};

// The draw's progress as the scene shows it: the scene variables ("{奖项名称}",
// "{中奖名单}", ...) and the winner window read these values.
struct TDrawStatus {
    QString PrizeTitle;      // "奖项名称"
    QString PrizeItem;       // "奖品名称"
    int Quota = 0;           // "中奖名额": the prize's total, or the added draw's count
    int ThisRound = 0;       // "本轮抽取名额"
    int Drawn = 0;           // "已抽名额"
    int Remaining = 0;       // "剩余名额"
    int PerRound = 1;        // at least 1
    int AddedTotal = 0;
    int AddedPerRound = 0;
    int AddedDrawn = 0;
    QString WinnersOneLine;  // "中奖名单"
    QString WinnersLines;    // "中奖名单2"
    QDateTime AutoStopDeadline;
};

// The status of the running program's draw.
TDrawStatus& drawStatus();
