#pragma once

#include "core/PrizeFile.h"

#include <QString>
#include <QStringList>

// The choices and checks of the added-draw and restart dialogs.
namespace CorrectionChoices {

// Every prize name, " (已抽完)" after a finished one.
QStringList addedDrawPrizes(const TPrizeTable& prizes);
// "(分成3次抽取)", or "(请填写每次抽取个数)" while no per-round count is given.
QString addedDrawHint(int added, int eachDraw);

// The added-draw input once OK is pressed. An empty per-round field counts as 1 when a
// single place is added.
struct AddedDrawInput {
    int added = 1;
    QString eachDrawText;
};
struct AddedDrawCheck {
    int eachDraw = 0;
    QString error;          // empty: accepted
    bool focusEachDraw = false;
};
AddedDrawCheck checkAddedDraw(const AddedDrawInput& input);

// "[全部奖项]", then every prize name with " (已完成)" after a finished one. Item i ≥ 1
// is prize i − 1.
QStringList restartPrizes(const TPrizeTable& prizes);

} // namespace CorrectionChoices
