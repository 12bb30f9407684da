// The main window's print command and the scene's automatic print reach the printer
// of the machine; on a machine without one both say so on the print button.

#include "../mainwin/MainTestSupport.h"

#include "core/SysPublicModule.h"
#include "mainwin/CommandWindows.h"
#include "scene/GLSceneObject.h"

#include <QPrinterInfo>

namespace {

class PrintCommandTest : public MainWindowFixture {};

TEST_F(PrintCommandTest, CommandAndAutomaticPrintWithoutPrinterSaySoOnTheButton)
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "this machine has a printer; the job would print";
    TfrmMain& main = start();
    EXPECT_FALSE(main.isCommandAvailable(MainCommand::PrintWinners));
    TfrmPublic module(std::make_unique<OfflineAudioOutput>());
    DrawContext draw{settings, prizes, *prizeStore, database.connection(), shell, status,
                     appFolders(), random, clock, keyboard, prompts};
    CommandWindows windows(main, module, draw);
    EXPECT_TRUE(main.isCommandAvailable(MainCommand::PrintWinners));

    prompts.calls.clear();
    main.runCommand(MainCommand::PrintWinners);
    emit main.scene().autoPrintRequested();
    EXPECT_EQ(prompts.calls, QStringList({QStringLiteral("ShowTip1:系统没有默认打印机，请先安装打印机！"),
                                          QStringLiteral("ShowTip1:系统未安装打印机！自动打印中奖名单失败。")}));
}

} // namespace
