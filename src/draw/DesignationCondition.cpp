/*
 * Maps the SpecificSwitchMode value to a lock-key test read from the keyboard at call time; modes
 * 2, 4 and 6 invert 1, 3 and 5, and any other value passes.
 */
#include "draw/DesignationCondition.h"

#include "platform/KeyboardState.h"

bool designationConditionHolds(int switchMode, const KeyboardState& keyboard)
{
    switch (switchMode) {
    case 1: return keyboard.isOn(LockKey::Caps);
    case 2: return !keyboard.isOn(LockKey::Caps);
    case 3: return keyboard.isOn(LockKey::Num);
    case 4: return !keyboard.isOn(LockKey::Num);
    case 5: return keyboard.isOn(LockKey::Scroll);
    case 6: return !keyboard.isOn(LockKey::Scroll);
    default: return true;
    }
}
