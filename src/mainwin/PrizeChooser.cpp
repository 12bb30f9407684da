/*
 * Builds prize-menu captions from each prize's total and drawn count, and refills a menu with one
 * checkable item per prize.
 */
#include "mainwin/PrizeChooser.h"

#include <QAction>
#include <QMenu>

namespace PrizeChooser {

QString caption(const TPrize& prize)
{
    // One pass over both values: a name holding "%1" stays as typed.
    QString text = QStringLiteral("%1 %2名").arg(prize.Name, QString::number(prize.Total));
    // Total 5 with Accumul 2 gives 3 remaining; zero or below, including an overdrawn count, takes
    // the finished suffix.
    const int remaining = prize.Total - prize.Accumul;
    if (remaining > 0)
        text += QStringLiteral(" (剩余%1名)").arg(remaining);
    else
        text += QStringLiteral(" (已抽完)");
    return text;
}

void fill(QMenu& menu, const TPrizeTable& prizes, int currentIndex)
{
    menu.clear();
    for (int i = 0; i < prizes.size(); ++i) {
        QAction* item = menu.addAction(caption(prizes[i]));
        item->setCheckable(true);
        // A currentIndex outside the table leaves every item unchecked.
        item->setChecked(i == currentIndex);
        item->setData(i);
    }
}

} // namespace PrizeChooser
