/*
 * Runs each winner command (void, added draw, undo, restart, list manager, automatic export) on a
 * real draw scene, with every dialog answered by a script instead of the operator. The fixture
 * builds two prizes and thirty users and opens the scene. It installs a dialog runner that runs
 * one queued `answer` per dialog, so each test sets `answer` just before the command it is meant
 * for. After each step the tests read the outcome back from the Winners and AuditTrail tables, the
 * prize file reloaded from disk and the history file. They check that these agree with the
 * program's in-memory state.
 */
#include "../scene/SceneTestSupport.h"

#include "core/Settings.h"
#include "draw/AuditVerifier.h"
#include "platform/Gbk.h"
#include "winners/AddedLottery.h"
#include "winners/InvalidWinnerDialog.h"
#include "winners/StartTaskDialog.h"
#include "winners/UndoLotteryDialog.h"
#include "winners/WinnerCommands.h"
#include "winners/WinnerListEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>

namespace {

// The commands on a real scene, with the operator's answers to each dialog scripted.
class WinnerCommandsTest : public SceneFixture {
protected:
    std::unique_ptr<WinnerCommands> commands;
    // Plain QObjects passed where the scene and the commands take the anchors for their undo, void
    // and print tips.
    QObject undoButton, invalidButton, printButton;
    std::function<void(QDialog&)> answer;   // what the operator does in the next dialog
    // Window title of every dialog handed to the runner, in order; tests compare it to prove which
    // dialogs opened and how many times.
    QStringList dialogsRun;

    void SetUp() override
    {
        SceneFixture::SetUp();
        addPrize(QStringLiteral("一等奖"), 4, 2);
        addPrize(QStringLiteral("二等奖"), 3, 3);
        savePrizes(*prizeStore, prizes);
        addUsers(30);
        makeScene();
        scene->setUndoTipAnchor(&undoButton);
        commands = std::make_unique<WinnerCommands>(context(), *scene,
                                                    WinnerCommands::Anchors{&undoButton, &invalidButton, &printButton});
        // Every dialog starts Rejected, so a command whose dialog has no scripted answer sees a
        // cancel. std::exchange clears `answer` before running it, so one script serves exactly
        // one dialog and any later dialog falls back to Rejected. With SORTIVO_SHOTS set, each
        // dialog is saved as dialog-N.png, N being its position in dialogsRun.
        commands->setDialogRunner([this](QDialog& dialog) {
            dialogsRun << dialog.windowTitle();
            dialog.setResult(QDialog::Rejected);
            if (answer)
                std::exchange(answer, nullptr)(dialog);
            const QByteArray shots = qgetenv("SORTIVO_SHOTS");
            if (!shots.isEmpty())
                dialog.grab().save(QString::fromUtf8(shots) + QStringLiteral("/dialog-%1.png").arg(dialogsRun.size()));
            return dialog.result();
        });
    }

    void TearDown() override
    {
        // Destroyed first, while the scene and context it was constructed over are still in place.
        commands.reset();
        SceneFixture::TearDown();
    }

    // One full round: the first press must leave the scene Rolling, one engine tick runs, and the
    // second press ends the round so its winners are in the Winners table.
    void drawRound()
    {
        pressAfter(5);
        ASSERT_EQ(scene->state(), DrawState::Rolling);
        scene->engine().tick();
        pressAfter(5);
    }

    struct Row {
        QString number;
        int batch;
        bool added, invalid;
    };
    // Winner rows of one prize in insertion order (ORDER BY ID), so index 0 is the first row
    // written for that prize.
    std::vector<Row> rows(int prizeId = 0)
    {
        std::vector<Row> list;
        Statement q = database.connection().prepare(QStringLiteral(
            "SELECT Number, BatchNo, Added, Invalid FROM Winners WHERE PrizeID = :p ORDER BY ID"));
        q.bind(":p", prizeId);
        while (q.step())
            list.push_back({q.columnText(0), q.columnInt(1), q.columnBool(2), q.columnBool(3)});
        return list;
    }
    QList<int> batches(int prizeId = 0)
    {
        QList<int> list;
        for (const Row& r : rows(prizeId))
            list << r.batch;
        return list;
    }
    // Reads the prize file afresh rather than the in-memory `prizes`, so a test can see that the
    // drawn count was actually written out.
    int drawnOnDisk(int prizeId)
    {
        TIniFileEx store(appFolders().prizesFile());
        TPrizeTable table;
        QStringList index;
        loadPrizes(store, table, index);
        return table.value(prizeId).Accumul;
    }
    QStringList historyOnDisk()
    {
        QFile file(appFolders().historyFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        // The file is GBK with CRLF line ends: "a\r\nb\r\n" splits into a, b and an empty string,
        // which the next line drops; an empty file splits into one empty string and so gives an
        // empty list.
        QStringList lines = Gbk::decode(file.readAll()).split(QStringLiteral("\r\n"));
        lines.removeLast();   // after the last line end
        return lines;
    }
    // The history on disk agrees with the program's lines, and holds `blocks` round
    // headers and `restarts` restart lines.
    void expectHistory(int blocks, int restarts, const char* step)
    {
        const QStringList lines = historyOnDisk();
        EXPECT_EQ(lines, shell.historyLines) << step;
        // Round headers and restart lines are counted by substring, so these checks depend on the
        // exact text the program writes.
        EXPECT_EQ(lines.filter(QStringLiteral(" 奖项名称:")).size(), blocks) << step;
        EXPECT_EQ(lines.filter(QStringLiteral("重新开始抽奖任务")).size(), restarts) << step;
    }

    // The last audit record, as stored.
    QJsonObject lastRecord()
    {
        Statement q = database.connection().prepare(
            QStringLiteral("SELECT Record FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
        // With no audit rows this yields an empty object, so the field checks on it fail instead
        // of crashing.
        return q.step() ? QJsonDocument::fromJson(q.columnText(0).toUtf8()).object() : QJsonObject();
    }
    void expectTrailVerifies(const char* step)
    {
        // Every replayed line must pass; `step` names the stage of the test that a failing line
        // belongs to.
        for (const AuditVerifier::Line& line : AuditVerifier::verify(database.connection()))
            EXPECT_TRUE(line.ok) << step << ": " << AuditVerifier::format(line).toStdString();
    }

    // Used only when the runner is handed the void dialog. It ticks select-all and also calls its
    // click handler, sets the added-draw box to `addedDraw` and picks the per-draw choice by index
    // before confirming.
    static void voidAll(QDialog& d, bool addedDraw, int perDrawChoice = 0)
    {
        auto& dialog = static_cast<TfrmInvalidWinnerDialog&>(d);
        dialog.FormShow();
        dialog.cbSelectAll->setChecked(true);
        dialog.cbSelectAllClick();
        dialog.CheckBox1->setChecked(addedDraw);
        dialog.ComboBox2->setCurrentIndex(perDrawChoice);
        dialog.btOKClick();
    }
};

// Follows one prize through draw, void, added draw, undo, a repeated round and a full restart.
// After each step it checks that the database, the prize file and the history file agree.
TEST_F(WinnerCommandsTest, AWholeTaskKeepsDatabaseHistoryAndPrizeFileInStep)
{
    ASSERT_TRUE(scene->openTask());
    ASSERT_EQ(scene->engine().prizeIndex(), 1);   // LotteryOrder 0 starts at the last prize
    scene->selectPrize(0);

    // A normal round of two.
    drawRound();
    // Round 1 draws two places: two rows with batch 1 and a drawn count of 2, both in memory and
    // on disk.
    EXPECT_EQ(batches(), (QList<int>{1, 1}));
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(drawnOnDisk(0), 2);
    expectHistory(1, 0, "drawn");

    // Both voided, without an added draw: the count stays.
    answer = [](QDialog& d) { voidAll(d, false); };
    commands->invalidate();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("ShowTip0:成功作废2个中奖名额！"));
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_TRUE(rows()[0].invalid && rows()[1].invalid);
    EXPECT_EQ(drawnOnDisk(0), 2);
    expectHistory(1, 0, "voided");
    // The void is in the trail with the rows it marked, and the replay agrees.
    const QJsonObject voidRecord = lastRecord();
    EXPECT_EQ(voidRecord.value(QStringLiteral("kind")).toString(), QStringLiteral("void"));
    EXPECT_EQ(voidRecord.value(QStringLiteral("prize")).toInt(), 0);
    EXPECT_EQ(voidRecord.value(QStringLiteral("round")).toInt(), 1);
    EXPECT_EQ(voidRecord.value(QStringLiteral("numbers")).toVariant().toStringList(),
              (QStringList{rows()[0].number, rows()[1].number}));
    scene->engine().closeCandidates();   // publishes the seed
    expectTrailVerifies("voided");

    // An added draw of two on the prize.
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmAddedLottery&>(d);
        dialog.FormShow();
        // Index 0 is the first prize: two places, drawn two at a time.
        dialog.cbPrize->setCurrentIndex(0);
        dialog.edAddNumber->setValue(2);
        dialog.edAddEachDraw->setText(QStringLiteral("2"));
        dialog.btOKClick();
    };
    commands->addedDraw();
    // The added draw is armed on the engine before any round runs, so the next drawRound draws for
    // it.
    ASSERT_TRUE(scene->engine().isAdded());
    drawRound();
    EXPECT_EQ(batches(), (QList<int>{1, 1, 2, 2}));
    EXPECT_TRUE(rows()[2].added && rows()[3].added);
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(drawnOnDisk(0), 2);
    expectHistory(2, 0, "added draw");
    // Each added winner's history line carries the (补抽) mark, one per place.
    EXPECT_EQ(historyOnDisk().filter(QStringLiteral("(补抽)")).size(), 2);

    // Undo of the added round: its places never counted, so the count stays.
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmUndoLotteryDialog&>(d);
        dialog.FormShow();
        // The undo dialog lists the two winners of the last round under a heading naming the prize
        // and its batch 2.
        EXPECT_EQ(dialog.grid()->rowCount(), 2);
        EXPECT_EQ(dialog.grid()->horizontalHeaderItem(0)->text(), QStringLiteral("一等奖(第2批) 中奖者"));
        dialog.btOKClick();
    };
    commands->undo();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("ShowTip0:撤消抽奖结果操作成功！"));
    EXPECT_EQ(batches(), (QList<int>{1, 1}));
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(drawnOnDisk(0), 2);
    expectHistory(2, 0, "undone");
    // The audit trail replays what stands: the undone round is withdrawn in it too.
    scene->engine().closeCandidates();
    for (const AuditVerifier::Line& line : AuditVerifier::verify(database.connection()))
        EXPECT_TRUE(line.ok) << AuditVerifier::format(line).toStdString();

    // The round number is given again; a normal round counts.
    ASSERT_EQ(scene->state(), DrawState::Ready);
    // Batch 2 is handed out again after the undo. This time the rows are not flagged Added, and
    // the count on disk rises from 2 to 4.
    drawRound();
    EXPECT_EQ(batches(), (QList<int>{1, 1, 2, 2}));
    EXPECT_FALSE(rows()[2].added);
    EXPECT_EQ(drawnOnDisk(0), 4);
    expectHistory(3, 0, "drawn again");

    // Restart of every prize.
    prompts.yesNoAnswers << true;
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmStartTaskDialog&>(d);
        dialog.FormShow();
        dialog.cbPrize->setCurrentIndex(0);
        dialog.accept();
    };
    commands->restart();
    EXPECT_EQ(prompts.calls.last(),
              QStringLiteral("AskYesNo:执行此操作将清除\" 所有奖项 \" 的中奖数据！并且不能恢复！是否继续？"));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(drawnOnDisk(0), 0);
    EXPECT_EQ(drawnOnDisk(1), 0);
    expectHistory(3, 1, "restarted");
    // Each command opened its own dialog exactly once, in this order.
    EXPECT_EQ(dialogsRun, (QStringList{"作废中奖名额", "补抽中奖名额", "撤销抽奖结果", "重新开始抽奖任务"}));
}

// Voiding both places with the added-draw box ticked and per-draw choice 1 arms an added draw at
// once on prize 0. It has two places in total, one per round, so the next round adds a single
// batch-2 row.
TEST_F(WinnerCommandsTest, VoidingWithAnAddedDrawStartsItAtOnce)
{
    ASSERT_TRUE(scene->openTask());
    scene->selectPrize(0);
    drawRound();
    answer = [](QDialog& d) { voidAll(d, true, 1); };   // one per round
    commands->invalidate();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("ShowTip0:成功作废2个中奖名额！准备补抽2个名额。"));
    EXPECT_TRUE(settings.AfterInvalidExecAdded);
    ASSERT_TRUE(scene->engine().isAdded());
    EXPECT_EQ(scene->engine().prizeIndex(), 0);
    EXPECT_EQ(status.AddedTotal, 2);
    EXPECT_EQ(status.AddedPerRound, 1);
    drawRound();
    EXPECT_EQ(batches(), (QList<int>{1, 1, 2}));
}

// Each refusal path leaves the winners as they were: no tick in the void dialog, a per-round count
// of 3 against 2 places, a No at the restart question, and an undo dialog left Rejected.
TEST_F(WinnerCommandsTest, DialogsThatAreLeftOrRefusedChangeNothing)
{
    ASSERT_TRUE(scene->openTask());
    scene->selectPrize(0);
    drawRound();

    // No tick: the dialog stays open with its prompt.
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmInvalidWinnerDialog&>(d);
        dialog.FormShow();
        dialog.btOKClick();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    };
    commands->invalidate();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:请选择需要作废的记录！请在后面打勾。"));

    // The added draw refuses a per-round count above the places.
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmAddedLottery&>(d);
        dialog.FormShow();
        dialog.edAddNumber->setValue(2);
        dialog.edAddEachDraw->setText(QStringLiteral("3"));
        dialog.btOKClick();
    };
    commands->addedDraw();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("InfoBox:\"每次抽取个数\" 不能大于 \"补抽名额\"！"));
    EXPECT_FALSE(scene->engine().isAdded());

    // Restart refused at the question.
    answer = [](QDialog& d) {
        auto& dialog = static_cast<TfrmStartTaskDialog&>(d);
        dialog.FormShow();
        dialog.cbPrize->setCurrentIndex(1);
        dialog.accept();
    };
    commands->restart();
    EXPECT_EQ(prompts.calls.last(),
              QStringLiteral("AskYesNo:执行此操作将清除\" 一等奖 \" 的中奖数据！并且不能恢复！是否继续？"));
    EXPECT_EQ(rows().size(), 2u);
    EXPECT_EQ(drawnOnDisk(0), 2);

    // Undo without confirming.
    commands->undo();
    EXPECT_EQ(rows().size(), 2u);
}

// Voids a winner from inside the list manager dialog. It checks the stored row, a void audit
// record naming just that number, a trail that still verifies, and the scene's one-line winner
// text.
TEST_F(WinnerCommandsTest, VoidingInTheListManagerRefreshesTheScenesWinnerTexts)
{
    ASSERT_TRUE(scene->openTask());
    scene->selectPrize(0);
    drawRound();
    const QString voided = rows()[0].number;
    ASSERT_TRUE(status.WinnersOneLine.contains(voided));
    // After a single round the first AuditTrail row is taken as that round's record; the first
    // eight characters of its hash are what the history tab is expected to show.
    Statement roundHash = database.connection().prepare(QStringLiteral("SELECT Hash FROM AuditTrail"));
    ASSERT_TRUE(roundHash.step());
    const QString fingerprint = roundHash.columnText(0).left(8);
    prompts.yesNoAnswers << true;
    answer = [fingerprint](QDialog& d) {
        auto& window = static_cast<TfrmWinnerListEdit&>(d);
        window.FormShow();
        // The history keeps the round's fingerprint.
        window.setTab(TfrmWinnerListEdit::HistoryTab);
        EXPECT_TRUE(window.historyText()->toPlainText().contains(QStringLiteral("  指纹:") + fingerprint))
            << window.historyText()->toPlainText().toStdString();
        window.setTab(TfrmWinnerListEdit::ListTab);
        ASSERT_TRUE(window.selectWinner(window.rows()[0].id));
        window.tbInvalidClick();
        window.accept();
    };
    commands->winnerList();
    EXPECT_EQ(dialogsRun, QStringList{QStringLiteral("中奖名单管理")});
    EXPECT_TRUE(rows()[0].invalid);
    const QJsonObject voidRecord = lastRecord();
    EXPECT_EQ(voidRecord.value(QStringLiteral("kind")).toString(), QStringLiteral("void"));
    EXPECT_EQ(voidRecord.value(QStringLiteral("numbers")).toVariant().toStringList(), QStringList{voided});
    scene->engine().closeCandidates();
    expectTrailVerifies("voided in the list manager");
    EXPECT_FALSE(status.WinnersOneLine.contains(voided));
    EXPECT_TRUE(status.WinnersOneLine.contains(rows()[1].number));
}

// With the prize table empty, each command shows the sample-task wizard first; one No per command
// keeps every one of them from reaching its dialog.
TEST_F(WinnerCommandsTest, WithoutPrizesTheCommandsOfferTheSampleTaskFirst)
{
    prizes.clear();
    prompts.wizardAnswers << false << false << false;
    commands->invalidate();
    commands->addedDraw();
    commands->restart();
    EXPECT_EQ(prompts.calls, (QStringList{"TipWizard", "TipWizard", "TipWizard"}));
    EXPECT_TRUE(dialogsRun.isEmpty());
}

TEST_F(WinnerCommandsTest, AutomaticExportReportsAMissingFolder)
{
    // A path under the app folder that is expected not to exist, so the export can only fail, with
    // a single tip.
    settings.AutoExportPath = appFolders().appFolder() + QStringLiteral("gone");
    commands->autoExport();
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("ShowTip1:指定的自动导出中奖名单文件夹不存在，导出失败！")});
}

} // namespace
