#include "core/AppFolders.h"
#include "core/Settings.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(MainWindowWiring, TheWinnerCommandsAreAvailableInTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    appFolders() = AppFolders(dir.path());
    ASSERT_TRUE(appFolders().createFolders());
    {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        for (MainCommand command : {MainCommand::WinningListEdit, MainCommand::UndoWinners,
                                    MainCommand::InvalidWinners, MainCommand::AddedLottery, MainCommand::NewTask})
            EXPECT_TRUE(shell.mainWindow().isCommandAvailable(command)) << int(command);
        shell.shutDown();
    }
    settings() = TSettings();
}

} // namespace
