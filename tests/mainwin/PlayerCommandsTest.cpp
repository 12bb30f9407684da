// The main window's player commands open the player window, and keys typed in the
// player reach the main window's key handling.

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublicModule.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/BassPlayer.h"
#include "media/OfflineAudioOutput.h"
#include "player/BassPlayerWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TfrmBassPlayer* playerWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* player = qobject_cast<TfrmBassPlayer*>(widget))
            return player;
    return nullptr;
}

TEST(PlayerCommands, ShowPlayerOpensThePlayerWhoseKeysReachTheMainWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Points the global folders at the temporary directory so that everything the shell creates
    // lands there; createFolders must succeed before the shell is built.
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(appFolders().createFolders());
    {
        // The inner block destroys the shell and its windows before the global settings are reset
        // below.
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmMain& main = shell.mainWindow();
        // Both commands must be enabled right after start-up, before any task is opened.
        EXPECT_TRUE(main.isCommandAvailable(MainCommand::ShowPlayer));
        EXPECT_TRUE(main.isCommandAvailable(MainCommand::MusicOpen));

        main.runCommand(MainCommand::ShowPlayer);
        // runCommand returns nothing, so the opened player is looked up among the top-level
        // widgets.
        TfrmBassPlayer* player = playerWindow();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->isVisible());
        EXPECT_EQ(player->windowTitle(), QStringLiteral("播放器"));

        // Mute is Ctrl+S by default; typed while the player has the focus.
        TBassPlay& audio = shell.module().player();
        // The test compares against the state before the keys rather than a fixed value, so it
        // holds whether the player starts muted or not.
        const bool muted = audio.IsMuted();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier);
        // Press and release go straight to the player widget, as if typed while it had the focus;
        // only the main window's handling can turn them into the mute.
        QApplication::sendEvent(player, &press);
        QApplication::sendEvent(player, &release);
        EXPECT_NE(audio.IsMuted(), muted);
        shell.shutDown();
    }
    // Replaces the global settings the shell changed with default ones, so later tests do not
    // inherit them.
    settings() = TSettings();
}

}  // namespace
