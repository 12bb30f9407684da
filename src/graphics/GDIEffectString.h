#pragma once

#include <QString>

class TAEffect;

// The effect as the settings files keep it: 62 upper-case hexadecimal digits in fixed
// fields (shadow, gradient, outline, alpha, angle, mirrors).
QString EffectToString(const TAEffect& effect);

// Applies an effect text through the property writers, so the holder is notified.
// An empty text changes nothing; fields past the end of a short text read as 0. The
// whole text is checked first: a field that is not hexadecimal leaves the effect
// unchanged and gives false.
bool EffectFromString(TAEffect& effect, const QString& text);
