#pragma once

#include "prizes/PrizeApply.h"

#include <functional>

class TfrmPrizeEdit;

// "增加临时奖项" during a draw: the prize dialog in its temporary mode; a confirmed prize
// is appended to the table (without designated, excluded or quota lists), the prize
// file is written and `drawPrize` is called with the new prize's position. False when
// cancelled or the file cannot be written (the operator is told; the table stays).
bool addTemporaryPrize(TfrmPrizeEdit& editor, PrizeTableTarget target, const std::function<void(int)>& drawPrize);
