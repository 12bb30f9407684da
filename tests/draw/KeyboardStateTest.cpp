// The real keyboard seam fails soft: without a display every lock key reads as off.

#include "platform/KeyboardState.h"

#include <QByteArray>

#include <gtest/gtest.h>

TEST(SystemKeyboardState, WithoutADisplayEveryLockKeyIsOff)
{
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    {
        SystemKeyboardState keyboard;
        EXPECT_FALSE(keyboard.isOn(LockKey::Caps));
        EXPECT_FALSE(keyboard.isOn(LockKey::Num));
        EXPECT_FALSE(keyboard.isOn(LockKey::Scroll));
    }
    if (!display.isNull())
        qputenv("DISPLAY", display);
}
