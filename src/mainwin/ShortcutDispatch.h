#pragma once

#include "core/ShortCutList.h"

// The commands of the main window that keys, the task menu and the bottom bar run.
enum class MainCommand {
    None,
    ToggleTaskBar,
    PauseWinners,
    CloseWinners,
    MainButton,
    NewTask,
    OpenTask,
    AddedLottery,
    AddTempPrize,
    CloseTask,
    ShowWinners,
    Setup,
    UserListEdit,
    WinningListEdit,
    Minimizate,
    CloseSoft,
    LockScreen,
    ShowPlayer,
    MusicOpen,
    MusicPlayPause,
    MusicStop,
    IncVolume,
    DecVolume,
    Mute,
    WindowMode,
    PrevPrize,
    NextPrize,
    ChoicePrize,
    UndoWinners,
    PrintWinners,
    InvalidWinners,
    // Reached from the menus only.
    Help,
    Exit,
    TaskBarAttrib,
};

// What the key handling needs to know besides the key.
struct KeyDispatchState {
    bool f1TogglesTaskBar = false;     // HideTaskBar 2
    bool winnerWindowVisible = false;
};

// The command a key release runs, in the window's order: F1 toggling the bar, the winner
// window's own keys while it shows, then the table's keys in their fixed order. None
// when no key matches (the shortcut applications come next).
MainCommand dispatchKey(TShortCut key, const TShortCutList& keys, const KeyDispatchState& state);
