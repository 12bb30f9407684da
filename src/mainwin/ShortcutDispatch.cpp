/*
 * Maps a released key to a main-window command by fixed priority. F1 toggles the bar when the
 * state allows it. The winner window's pause and close keys count only while that window shows.
 * After those, the shortcut table's entries are tried in a set order. The first match wins, so a
 * key assigned to several entries runs only the earliest, and None leaves the key to the shortcut
 * applications.
 */
#include "mainwin/ShortcutDispatch.h"

#include "mainwin/VirtualKeys.h"

#include <utility>

MainCommand dispatchKey(TShortCut key, const TShortCutList& keys, const KeyDispatchState& state)
{
    // 0 is the empty shortcut; without this check any unassigned table entry, also 0, would match
    // it.
    if (key == 0)
        return MainCommand::None;
    if (state.f1TogglesTaskBar && key == VirtualKeys::VK_F1)
        return MainCommand::ToggleTaskBar;
    // Tested before the table so that, while the winner window shows, these two win over any table
    // entry holding the same value.
    if (state.winnerWindowVisible) {
        if (key == keys.PauseWinners)
            return MainCommand::PauseWinners;
        if (key == keys.CloseWinners)
            return MainCommand::CloseWinners;
    }
    // The order decides between keys set to the same value.
    const std::pair<TShortCut, MainCommand> order[] = {
        {keys.MainButton, MainCommand::MainButton},
        {keys.NewTask, MainCommand::NewTask},
        {keys.OpenTask, MainCommand::OpenTask},
        {keys.AddedLottery, MainCommand::AddedLottery},
        {keys.AddTempPrize, MainCommand::AddTempPrize},
        {keys.CloseTask, MainCommand::CloseTask},
        {keys.ShowWinners, MainCommand::ShowWinners},
        {keys.Setup, MainCommand::Setup},
        {keys.UserListEdit, MainCommand::UserListEdit},
        {keys.WinningListEdit, MainCommand::WinningListEdit},
        {keys.Minimizate, MainCommand::Minimizate},
        {keys.CloseSoft, MainCommand::CloseSoft},
        {keys.LockScreen, MainCommand::LockScreen},
        {keys.ShowPlayer, MainCommand::ShowPlayer},
        {keys.MusicOpen, MainCommand::MusicOpen},
        {keys.MusicPlayPause, MainCommand::MusicPlayPause},
        {keys.MusicStop, MainCommand::MusicStop},
        {keys.IncVolume, MainCommand::IncVolume},
        {keys.DecVolume, MainCommand::DecVolume},
        {keys.Mute, MainCommand::Mute},
        {keys.WindowMode, MainCommand::WindowMode},
        {keys.PrevPrize, MainCommand::PrevPrize},
        {keys.NextPrize, MainCommand::NextPrize},
        {keys.ChoicePrize, MainCommand::ChoicePrize},
        {keys.UndoWinners, MainCommand::UndoWinners},
        {keys.PrintWinners, MainCommand::PrintWinners},
        {keys.InvalidWinners, MainCommand::InvalidWinners},
    };
    for (const auto& [value, command] : order)
        if (value == key)
            return command;
    return MainCommand::None;
}
