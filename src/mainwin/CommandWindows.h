#pragma once

#include "draw/DrawContext.h"

#include <memory>

class TfrmMain;
class TfrmPublic;

// The windows that the main window's commands open (lists, prizes, winners, the
// player, ...): created on first use, kept for the run, and handed to the main window
// so that their commands become available.
class CommandWindows {
public:
    CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw);
    ~CommandWindows();

    CommandWindows(const CommandWindows&) = delete;
    CommandWindows& operator=(const CommandWindows&) = delete;

private:
    struct Windows;
    std::unique_ptr<Windows> d;
};
