#pragma once

#include <QList>
#include <QString>

#include <optional>

// A page list as the operator types it: numbers and ranges separated by commas,
// "1,3,5-7". Returns the pages in ascending order without repeats, or nothing when the
// text is not such a list (empty, a zero, a reversed range, other characters).
std::optional<QList<int>> parsePageRange(const QString& text);
