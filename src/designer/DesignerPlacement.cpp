/*
 * Works out where the designer puts the next new element and picks a component name that no
 * existing name uses.
 */
#include "designer/DesignerPlacement.h"

namespace DesignerPlacement {

QPoint Advance(const QPoint& point, const QSize& window)
{
    const QPoint next = point + QPoint(kStep, kStep);
    // Each step moves 20 right and 20 down: (200,300) in a 1920x1080 window gives (220,320), but
    // once x passes 1820 or y passes 980 the point goes back to kHome.
    if (next.x() > window.width() - kMargin || next.y() > window.height() - kMargin)
        return kHome;
    return next;
}

QString UniqueComponentName(const QString& className, const QStringList& taken)
{
    // For example, "TALabel" gives the base "ALabel", and the loop tries ALabel1, ALabel2 and so
    // on until one is free.
    const QString base = className.mid(1, 20);
    for (int n = 1;; ++n) {
        const QString candidate = base + QString::number(n);
        if (!taken.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}

} // namespace DesignerPlacement
