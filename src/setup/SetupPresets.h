#pragma once

#include "setup/SetupMapping.h"

#include <QStringList>

// The twelve preset looks of the winner list, each setting the same thirteen values:
// title colours, opacity and gradient, list colours, opacities and fill style, the
// outline and shadow parts of the list effect, and the background colour and opacity.
namespace SetupPresets {

constexpr int Count = 12;

// The items of the preset list: "选择预设样式...", "样式1" ... "样式12", "恢复".
QStringList items();

// The controls a preset sets.
QStringList controls();

// Sets preset `number` (1..Count) into `values`; the list effect keeps every part but
// its outline and shadow switches.
void apply(int number, SetupValues& values);

// "恢复": the preset's controls take the values stored in `record`.
void restore(const TSettings& record, SetupValues& values);

// Switches the outline and shadow parts of an effect text (empty: the default effect).
QString withOutlineAndShadow(const QString& effect, bool outline, bool shadow);

} // namespace SetupPresets
