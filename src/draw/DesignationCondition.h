#pragma once

class KeyboardState;

// Whether the prepared lists (excluded, designated, distribution) take effect now.
// `switchMode` is the setting SpecificSwitchMode: 1/2 Caps Lock on/off, 3/4 Num Lock
// on/off, 5/6 Scroll Lock on/off, anything else always. The keyboard is read at the
// moment of the question.
bool designationConditionHolds(int switchMode, const KeyboardState& keyboard);
