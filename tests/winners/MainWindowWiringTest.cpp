/*
 * Runs the program shell against a temporary application folder and drives it through TfrmMain
 * commands, answering its modal dialogs as a user would. Each ProgramTask test gets a fresh shell
 * with one prize of 4 places drawn 2 at a time and 30 users, and ends by shutting the shell down
 * and resetting the global settings. whenModal queues an action for the next modal window, so it
 * is called before the command that opens it. The helpers read results back from the Winners
 * table, the prize file on disk and the history file.
 */
#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "draw/SceneForm.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "platform/Gbk.h"
#include "scene/GLSceneObject.h"
#include "winners/AddedLottery.h"
#include "winners/InvalidWinnerDialog.h"
#include "winners/StartTaskDialog.h"
#include "winners/UndoLotteryDialog.h"
#include "winners/WinnerListEdit.h"

#include "../support/TaskRows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The operator's hand in the next modal window the program opens: `act` runs once the
// window is up (the command is blocked in its event loop meanwhile).
void whenModal(std::function<void(QWidget&)> act)
{
    // A zero-delay timer fires only once control reaches an event loop, here the loop of the modal
    // window the command opens, so activeModalWidget is that window.
    QTimer::singleShot(0, qApp, [act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        // When the shots environment variable names a folder, pending events are processed and the
        // whole screen is saved under the window title before acting.
        const QByteArray shots = qgetenv("SORTIVO_SHOTS");
        if (!shots.isEmpty()) {
            QCoreApplication::processEvents();
            QGuiApplication::primaryScreen()->grabWindow(0).save(
                QString::fromUtf8(shots) + QStringLiteral("/program-%1.png").arg(modal->windowTitle()));
        }
        act(*modal);
    });
}

// Meant to be called from inside another whenModal action, so the click lands on the message box
// opened after that action, such as a confirmation shown once a dialog is accepted.
void answerYes()
{
    whenModal([](QWidget& w) {
        auto* box = qobject_cast<QMessageBox*>(&w);
        ASSERT_NE(box, nullptr);
        box->button(QMessageBox::Yes)->click();
    });
}

class ProgramTask : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<ProgramShell> shell;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        appFolders() = AppFolders(dir.path());
        ASSERT_TRUE(appFolders().createFolders());
        shell = std::make_unique<ProgramShell>(std::make_unique<OfflineAudioOutput>());
        TPrizeTable& prizes = shell->module().prizes();
        TPrize prize;
        prize.Name = QStringLiteral("一等奖");
        prize.PrizeName = QStringLiteral("礼品");
        prize.Total = 4;
        prize.EachDraw = 2;
        prizes = {prize};
        savePrizes(shell->module().prizeStore(), prizes);
        TaskRows::addUsers(db(), 30);
        shell->mainWindow().show();
    }

    // shutDown runs before the shell is destroyed, and the process-wide settings are reset because
    // tests such as the export one change them.
    void TearDown() override
    {
        shell->shutDown();
        shell.reset();
        settings() = TSettings();
    }

    Database& db() { return drawDatabase().connection(); }
    TfrmMain& main() { return shell->mainWindow(); }

    // One round: the main button starts rolling, one engine tick advances the draw, and a second
    // press stops it and records the winners.
    void drawRound()
    {
        main().runCommand(MainCommand::MainButton);
        ASSERT_EQ(main().scene().state(), DrawState::Rolling);
        main().scene().engine().tick();
        main().runCommand(MainCommand::MainButton);
    }

    // Each winner as its batch followed by a when added and v when void, in insertion order; 1v 1v
    // 2a 2a means two void winners of batch 1 and two added winners of batch 2.
    QString rows()
    {
        Statement q = db().prepare(QStringLiteral(
            "SELECT BatchNo || CASE WHEN Added THEN 'a' ELSE '' END || CASE WHEN Invalid THEN 'v' ELSE '' END "
            "FROM Winners ORDER BY ID"));
        QStringList list;
        while (q.step())
            list << q.columnText(0);
        return list.join(QLatin1Char(' '));
    }

    // Reads the prize file afresh, so it shows what was saved rather than the table in memory.
    int drawnOnDisk()
    {
        TIniFileEx store(appFolders().prizesFile());
        TPrizeTable table;
        QStringList index;
        loadPrizes(store, table, index);
        return table.value(0).Accumul;
    }

    // -1 when there is no history file. The file must equal the in-memory history lines joined
    // with CR LF and ended by one, and each recorded round contributes one header.
    int historyBlocks()
    {
        QFile file(appFolders().historyFile());
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        const QString text = Gbk::decode(file.readAll());
        EXPECT_EQ(text, shellState().historyLines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        return static_cast<int>(text.count(QStringLiteral(" 奖项名称:")));
    }
};

TEST_F(ProgramTask, TheWinnerCommandsAreAvailable)
{
    for (MainCommand command : {MainCommand::WinningListEdit, MainCommand::UndoWinners, MainCommand::InvalidWinners,
                                MainCommand::AddedLottery, MainCommand::NewTask})
        EXPECT_TRUE(main().isCommandAvailable(command)) << int(command);
}

// The first round finds the export folder missing and writes nothing, so only the batch 2 file
// exists after the second round.
TEST_F(ProgramTask, EveryRoundIsExportedWhenAsked)
{
    settings().AutoExportEnabled = true;
    settings().AutoExportMode = 0;
    settings().AutoExportPath = dir.path() + QStringLiteral("/exports");
    main().runCommand(MainCommand::OpenTask);
    drawRound();   // the folder is missing: nothing is written
    ASSERT_TRUE(QDir().mkpath(settings().AutoExportPath));
    main().runCommand(MainCommand::MainButton);
    drawRound();
    EXPECT_FALSE(QFile::exists(settings().AutoExportPath + QStringLiteral("/一等奖(第1批)中奖名单.txt")));
    QFile file(settings().AutoExportPath + QStringLiteral("/一等奖(第2批)中奖名单.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(Gbk::decode(file.readAll()).contains(QStringLiteral(" 奖项名称:一等奖  批次:2  中奖人数:2")));
}

// Voiding leaves the drawn count at 2, the added round adds rows but not to that count, and
// undoing it removes only its rows while history keeps both blocks. The restart picks the entry at
// index 1, and answerYes, queued before accept, confirms it, clearing every row and the count
// while history gains a restart line.
TEST_F(ProgramTask, AWholeTaskThroughTheProgramsOwnWindows)
{
    main().runCommand(MainCommand::OpenTask);
    ASSERT_TRUE(main().scene().sceneShown());
    drawRound();
    EXPECT_EQ(rows(), QStringLiteral("1 1"));
    EXPECT_EQ(drawnOnDisk(), 2);
    EXPECT_EQ(historyBlocks(), 1);

    whenModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TfrmInvalidWinnerDialog&>(w);
        // Ticks every winner of the round and clears CheckBox1 before accepting; both batch 1 rows
        // become void.
        dialog.cbSelectAll->click();
        dialog.CheckBox1->setChecked(false);
        dialog.btOK->click();
    });
    main().runCommand(MainCommand::InvalidWinners);
    EXPECT_EQ(rows(), QStringLiteral("1v 1v"));
    EXPECT_EQ(drawnOnDisk(), 2);

    whenModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TfrmAddedLottery&>(w);
        dialog.edAddNumber->setValue(2);
        dialog.edAddEachDraw->setText(QStringLiteral("2"));
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("确定(&O)"))
                b->click();
    });
    main().runCommand(MainCommand::AddedLottery);
    ASSERT_TRUE(main().scene().engine().isAdded());
    drawRound();
    EXPECT_EQ(rows(), QStringLiteral("1v 1v 2a 2a"));
    EXPECT_EQ(drawnOnDisk(), 2);
    EXPECT_EQ(historyBlocks(), 2);

    whenModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TfrmUndoLotteryDialog&>(w);
        EXPECT_EQ(dialog.countLabel()->text(), QStringLiteral("共2条记录"));
        dialog.okButton()->click();
    });
    main().runCommand(MainCommand::UndoWinners);
    EXPECT_EQ(rows(), QStringLiteral("1v 1v"));
    EXPECT_EQ(drawnOnDisk(), 2);
    EXPECT_EQ(historyBlocks(), 2);

    whenModal([](QWidget& w) {
        auto& window = dynamic_cast<TfrmWinnerListEdit&>(w);
        EXPECT_EQ(window.rows().size(), 2u);
        window.tbExit->trigger();
    });
    main().runCommand(MainCommand::WinningListEdit);

    whenModal([](QWidget& w) {
        auto& dialog = dynamic_cast<TfrmStartTaskDialog&>(w);
        dialog.cbPrize->setCurrentIndex(1);
        answerYes();
        dialog.accept();
    });
    main().runCommand(MainCommand::NewTask);
    EXPECT_EQ(rows(), QString());
    EXPECT_EQ(drawnOnDisk(), 0);
    EXPECT_EQ(historyBlocks(), 2);
    EXPECT_TRUE(shellState().historyLines.join(QLatin1Char('\n')).contains(QStringLiteral("重新开始抽奖任务 (一等奖)")));
}

} // namespace
