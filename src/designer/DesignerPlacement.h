#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

// Widget-free rules of the designer window: where a new element goes and what it is
// called.
namespace DesignerPlacement {

// Where the placement point starts, and returns to when it would leave the window.
inline constexpr QPoint kHome{200, 300};
inline constexpr int kStep = 20;
inline constexpr int kMargin = 100;

// The placement point after `point` was used, in a window of `window` size.
QPoint Advance(const QPoint& point, const QSize& window);

// A component name no name in `taken` carries (compared without case): the class name
// without its first letter, at most 20 characters, followed by 1, 2, 3, ...
QString UniqueComponentName(const QString& className, const QStringList& taken);

} // namespace DesignerPlacement
