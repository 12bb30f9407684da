#pragma once

#include "core/PrizeFile.h"

#include <QString>

class Database;
struct TSettings;

// The winners texts of the scene variables "中奖名单" (one line) and "中奖名单2"
// (several lines): every prize in draw order with its valid winners.
struct WinnersTexts {
    QString oneLine;
    QString lines;

    // `onlyLatest` lists only the prize of the latest recorded winner; `preview` takes
    // at most 10 winners per prize.
    static WinnersTexts build(Database& db, const TPrizeTable& prizes, const TSettings& settings,
                              bool onlyLatest, bool preview);
};
