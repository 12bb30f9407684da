/*
 * Tests dispatchKey, which turns a pressed shortcut value into a main-window command. It compares
 * the value with the keys of a TShortCutList in a fixed order, and the first key that matches
 * wins. Two state flags passed with it decide whether F1 may toggle the task bar and whether the
 * winner credits are showing; the credits' own keys only take part while the credits show. A value
 * that matches nothing, including 0, gives MainCommand::None.
 */
#include "mainwin/ShortcutDispatch.h"

#include <gtest/gtest.h>

namespace {

// One case holds the pressed value, the two flags in the order dispatchKey takes them, and the
// command expected.
struct DispatchCase {
    const char* what;
    TShortCut key;
    bool f1Toggles;
    bool winnerVisible;
    MainCommand expected;
};

TEST(ShortcutDispatch, DefaultKeysInTheWindowsOrder)
{
    // A default-constructed list supplies the default keys the cases rely on, such as Space for
    // MainButton and Ctrl+O (0x404F) for OpenTask.
    const TShortCutList keys;
    // Space and Esc switch to the credits' commands only while winnerVisible is set. F1 (0x0070)
    // toggles the bar only with the toggle flag and no modifier, and it wins even while the
    // credits show; Ctrl+F1 (0x4070) gives None. A plain O without Ctrl matches nothing.
    const DispatchCase cases[] = {
        {"Space draws", 0x0020, false, false, MainCommand::MainButton},
        {"Space pauses the credits", 0x0020, false, true, MainCommand::PauseWinners},
        {"Esc closes the scene", 0x001B, false, false, MainCommand::CloseTask},
        {"Esc closes the credits first", 0x001B, false, true, MainCommand::CloseWinners},
        {"F1 toggles the bar", 0x0070, true, false, MainCommand::ToggleTaskBar},
        {"F1 before the credits", 0x0070, true, true, MainCommand::ToggleTaskBar},
        {"F1 without HideTaskBar 2", 0x0070, false, false, MainCommand::None},
        {"Ctrl+F1 is no toggle", 0x4070, true, false, MainCommand::None},
        {"Ctrl+O", 0x404F, false, false, MainCommand::OpenTask},
        {"Ctrl+N", 0x404E, false, false, MainCommand::NewTask},
        {"Ctrl+Q", 0x4051, false, false, MainCommand::CloseSoft},
        {"Ctrl+PgUp", 0x4021, false, false, MainCommand::ShowPlayer},
        {"Ctrl+Enter", 0x400D, false, false, MainCommand::WindowMode},
        {"Ctrl+Right", 0x4027, false, false, MainCommand::NextPrize},
        {"Ctrl+G", 0x4047, false, true, MainCommand::ChoicePrize},
        {"Ctrl+V", 0x4056, false, false, MainCommand::InvalidWinners},
        {"plain O", 0x004F, false, false, MainCommand::None},
        {"no key", 0x0000, true, true, MainCommand::None},
    };
    // The braces build the state passed to dispatchKey: first whether F1 toggles, then whether the
    // credits show.
    for (const DispatchCase& c : cases)
        EXPECT_EQ(dispatchKey(c.key, keys, {c.f1Toggles, c.winnerVisible}), c.expected) << c.what;
}

TEST(ShortcutDispatch, EarlierKeysWinWhenTwoShareAValue)
{
    // Giving two commands the same value shows which of them is compared first.
    TShortCutList keys;
    keys.InvalidWinners = keys.MainButton;     // last in the order
    keys.PrintWinners = 0x0071;                 // F2
    keys.UndoWinners = 0x0071;                  // before PrintWinners
    keys.NewTask = keys.OpenTask;               // NewTask is compared before OpenTask
    // Space still gives MainButton although InvalidWinners now shares it, because MainButton is
    // compared earlier.
    EXPECT_EQ(dispatchKey(0x0020, keys, {}), MainCommand::MainButton);
    EXPECT_EQ(dispatchKey(0x0071, keys, {}), MainCommand::UndoWinners);
    EXPECT_EQ(dispatchKey(0x404F, keys, {}), MainCommand::NewTask);
    // The credits keys only count while the credits show.
    keys.MainButton = 0x0071;
    keys.PauseWinners = 0x0071;
    // With the credits showing, PauseWinners takes F2 ahead of MainButton. With them hidden, the
    // credits key is not compared and MainButton matches.
    EXPECT_EQ(dispatchKey(0x0071, keys, {false, true}), MainCommand::PauseWinners);
    EXPECT_EQ(dispatchKey(0x0071, keys, {false, false}), MainCommand::MainButton);
}

} // namespace
