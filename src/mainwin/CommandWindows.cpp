#include "mainwin/CommandWindows.h"

#include "core/SysPublicModule.h"
#include "mainwin/Main.h"

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
};

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
}

CommandWindows::~CommandWindows() = default;
