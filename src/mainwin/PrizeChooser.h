#pragma once

#include "core/PrizeFile.h"

#include <QString>

class QMenu;

namespace PrizeChooser {

// "一等奖 5名 (剩余3名)", or " (已抽完)" once every quota is drawn.
QString caption(const TPrize& prize);

// Refills the menu with one checkable item per prize in table order; the current
// prize is checked and each item carries its prize index as data.
void fill(QMenu& menu, const TPrizeTable& prizes, int currentIndex);

} // namespace PrizeChooser
