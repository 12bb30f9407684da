/*
 * Drives the prize page of the options dialog from end to end. The fixture builds a prize editor
 * and opens TfrmSetup with hooks that record "main", "save" and "restored" in events. The tests
 * click the page and dialog buttons, while callbacks given to whenModal work the windows those
 * clicks open modally, and then check the page rows, the prize table in memory, the prize file on
 * disk, the prompts and the hook calls. The first test shows that edits wait on the page until
 * applied, that a participant designated twice blocks applying, and that delete and clear ask
 * first. The second defines three prizes through the windows, accepts the dialog and runs the draw
 * engine over the same database to check their rules.
 */
#include "../draw/DrawTestSupport.h"
#include "../prizes/PrizeDialogDriver.h"

#include "prizes/PrizeAdvancedEdit.h"
#include "prizes/PrizeEdit.h"
#include "prizes/PrizeFilterListEdit.h"
#include "prizes/PrizePage.h"
#include "setup/Setup.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// The options dialog's prize page, edited through the prize dialogs and closed with the
// dialog's own "确定(&O)", "应用(&U)" and "取消(&C)".
class SetupPrizePageTest : public DrawFixture {
protected:
    // The dialog's context refers to *editor, so the editor must outlive the dialog; TearDown
    // destroys the dialog first.
    std::unique_ptr<TfrmPrizeEdit> editor;
    std::unique_ptr<TfrmSetup> dialog;
    // Holds only hook calls, so an empty list shows that neither applyToMain nor saveSettings ran.
    QStringList events;             // what the dialog asked of the program, in order

    void SetUp() override
    {
        DrawFixture::SetUp();
        // The editor works on the fixture's prompts, database, settings and prize folder, the same
        // ones the dialog's context uses below.
        editor = std::make_unique<TfrmPrizeEdit>(prompts, db(), settings, appFolders().prizeFolder());
    }

    void TearDown() override { dialog.reset(); }

    // Each call replaces any earlier dialog, and the new one is prepared before it is handed out.
    TfrmSetup& open()
    {
        SetupHooks hooks;
        hooks.applyToMain = [this] { events << QStringLiteral("main"); };
        hooks.saveSettings = [this] { events << QStringLiteral("save"); };
        hooks.optionsRestored = [this] { events << QStringLiteral("restored"); };
        // The PrizeTableTarget ties the page to the fixture's prize table, the store behind the
        // prize file and the designation index, which the tests read after applying.
        SetupContext context{settings, appFolders(), prompts,
                             PrizeTableTarget{prizes, *prizeStore, db(), shell.designationIndex, prompts},
                             *editor, nullptr};
        dialog = std::make_unique<TfrmSetup>(context, std::move(hooks));
        dialog->prepare();
        return *dialog;
    }

    // Thin wrappers that pass the fixture's editor to the shared prize-dialog driver functions.
    void type(const QString& name, int total, int each) { typePrize(*editor, name, total, each); }
    void inAdvanced(std::function<void(TfrmPrizeAdvancedEdit&)> act) { ::inAdvanced(*editor, std::move(act)); }
};

TEST_F(SetupPrizePageTest, PageEditsKeepOwnNameDeleteAndClearAskFirst)
{
    addUsers(3);
    addPrize(QStringLiteral("一等奖"), 1, 1);
    addPrize(QStringLiteral("二等奖"), 2, 1);
    savePrizeFile();
    TfrmSetup& setup = open();
    TPrizePage& page = *setup.prizePage;
    // Opening the dialog selects the first row.
    EXPECT_EQ(page.selectedRow(), 0);

    // Its own name is kept in edit mode; another row's name is refused.
    page.selectRow(1);
    // The first OK uses the other row's name and is refused with a tip, and the editor stays open;
    // the second OK keeps the row's own name with a new gift name and is accepted.
    whenModal([this] {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("编辑奖项"));
        editor->edName->setText(QStringLiteral("一等奖"));
        editor->btOK->click();
        editor->edName->setText(QStringLiteral("二等奖"));
        editor->edPrizeName->setText(QStringLiteral("相机"));
        editor->btOK->click();
    });
    page.btEdit->click();
    // Exactly one prompt is shown: the duplicate-name tip from the first OK.
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("ShowTip0:奖项名称已存在，请改用其它名称！")});
    EXPECT_EQ(page.rows()[1].prize.PrizeName, QStringLiteral("相机"));
    // The edit waits on the page: neither the table nor its file has it before applying.
    EXPECT_EQ(prizes[1].PrizeName, QStringLiteral("二等奖礼品"));
    EXPECT_EQ(prizesOnDisk()[1].PrizeName, QStringLiteral("二等奖礼品"));

    // Two prizes designating one participant cannot be applied; the window stays and
    // nothing is written.
    TPrize first = page.rows()[0].prize;
    // Row 0 designates "N001" and row 1 designates "n001"; the error names "n001" as defined
    // twice, so the check treats the two spellings as the same participant.
    first.DefaultList = {QStringLiteral("N001=1")};
    page.selectRow(0);
    whenModal([this, first] {
        editor->setPrize(first);
        editor->btOK->click();
    });
    page.btEdit->click();
    page.selectRow(1);
    TPrize second = page.rows()[1].prize;
    second.DefaultList = {QStringLiteral("n001=1")};
    whenModal([this, second] {
        editor->setPrize(second);
        editor->btOK->click();
    });
    page.btEdit->click();
    prompts.calls.clear();
    // Calling open() shows the dialog, so isVisible can tell whether OK closed it.
    setup.open();
    setup.btOK->click();
    EXPECT_TRUE(setup.isVisible());
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:内定中奖者\"n001\"重复定义，请核对！")});
    // A failed OK writes nothing to the table or the file and calls no hook.
    EXPECT_TRUE(prizes[1].DefaultList.isEmpty());
    EXPECT_TRUE(prizesOnDisk()[0].DefaultList.isEmpty());
    EXPECT_EQ(prizesOnDisk()[1].PrizeName, QStringLiteral("二等奖礼品"));
    EXPECT_TRUE(events.isEmpty()) << events.join('|').toStdString();

    prompts.calls.clear();
    // Answers are used in order: the first delete is declined and leaves two rows, the second is
    // accepted, and the third answer confirms the clear.
    prompts.yesNoAnswers = {false, true, true};
    page.btDelete->click();
    EXPECT_EQ(page.rows().size(), 2);
    page.btDelete->click();
    EXPECT_EQ(page.rows().size(), 1);
    // Applying writes the prize file and, being the options dialog, the settings too.
    setup.btApply->click();
    EXPECT_TRUE(setup.isVisible());
    ASSERT_EQ(prizesOnDisk().size(), 1);
    EXPECT_EQ(prizesOnDisk()[0].DefaultList, QStringList{QStringLiteral("N001=1")});
    EXPECT_EQ(shell.designationIndex, QStringList{QStringLiteral("N001=1")});
    EXPECT_EQ(events, (QStringList{QStringLiteral("main"), QStringLiteral("save")}));
    // Clearing empties the page and disables Edit, since no row is left to select.
    page.btClear->click();
    EXPECT_TRUE(page.rows().isEmpty());
    EXPECT_FALSE(page.btEdit->isEnabled());
    // Cancel drops the cleared page, so the table and the file keep the one prize applied before.
    setup.btCancel->click();
    EXPECT_FALSE(setup.isVisible());
    EXPECT_EQ(prizes.size(), 1);                          // cancelled: the table stays
    EXPECT_EQ(prizesOnDisk().size(), 1);
    // Both deletes asked about the same prize because row 1 stayed selected; the clear asks last.
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("AskYesNo:确定删除奖项 \"二等奖\"？"),
                                          QStringLiteral("AskYesNo:确定删除奖项 \"二等奖\"？"),
                                          QStringLiteral("AskYesNo:确定清空所有奖项？")}));
}

// Three prizes and the draw order defined through the windows, then drawn by the engine
// over the same database: the designated winner, the exclusions and the zone quota hold.
TEST_F(SetupPrizePageTest, TaskDefinedInTheDialogsIsDrawnByItsRules)
{
    // Twenty participants in each zone; the later checks rely on numbers starting with A in zone 1
    // and B in zone 2, as in A001 and B007.
    addUsers(20, 1, 1, QStringLiteral("A"));           // zone 1
    addUsers(20, 1, 2, QStringLiteral("B"));           // zone 2
    TfrmSetup& setup = open();
    TPrizePage& page = *setup.prizePage;

    // Each addOnPage call adds one prize on the page, using the steps given to fill in the editor.
    addOnPage(*editor, page, [&] {
        type(QStringLiteral("一等奖"), 1, 1);
        inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
            // The designation is typed in lower case and stored as "B007=1", so it is upper-cased
            // on the way.
            a.ComboBox1->setEditText(QStringLiteral("b007"));
            a.btAdd1Click();
        });
    });
    addOnPage(*editor, page, [&] {
        // Four winners drawn two per round, so this prize needs two rounds below.
        type(QStringLiteral("二等奖"), 4, 2);
        inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
            // Two quota rows: zone 2 gives 2 winners in batch 1, and zone 1 gives 1 winner in
            // batch 2.
            a.edZoneNo->setText(QStringLiteral("2"));
            a.edNumber->setText(QStringLiteral("2"));
            a.edBatch->setText(QStringLiteral("1"));
            a.btAdd3Click();
            a.edZoneNo->setText(QStringLiteral("1"));
            a.edNumber->setText(QStringLiteral("1"));
            a.edBatch->setText(QStringLiteral("2"));
            a.btAdd3Click();
        });
    });
    addOnPage(*editor, page, [&] {
        type(QStringLiteral("三等奖"), 18, 18);
        whenModal([this] {
            // These steps work the filter dialog that the BitBtn2 click opens: comparison index 1
            // with value "1", shown afterwards as zone = 1.
            editor->filterDialog().cbFilterComp->setCurrentIndex(1);
            editor->filterDialog().edFilterValue->setText(QStringLiteral("1"));
            editor->filterDialog().btOK->click();
        });
        editor->BitBtn2->click();
        EXPECT_EQ(editor->lbFilterExplain->text(), QStringLiteral("区号＝1"));
        inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
            // With the zone filter in place, the exclusion combo offers only the 20 zone-1
            // participants.
            EXPECT_EQ(a.ComboBox2->count(), 20);         // zone 1 only
            a.ComboBox2->setEditText(QStringLiteral("A001"));
            a.btAdd2Click();
            a.ComboBox2->setEditText(QStringLiteral("A002"));
            a.btAdd2Click();
        });
    });
    // Defining the three prizes must raise no prompt at all; any prompt is printed if one appears.
    EXPECT_EQ(prompts.calls, QStringList{}) << prompts.calls.join('|').toStdString();
    ASSERT_EQ(columnTexts(page.ListView1, 0),
              (QStringList{QStringLiteral("一等奖"), QStringLiteral("二等奖"), QStringLiteral("三等奖")}));
    // The draw goes from the first prize on.
    setup.cbLotteryOrder->setCurrentIndex(1);
    setup.btOK->click();
    EXPECT_EQ(setup.result(), QDialog::Accepted);
    ASSERT_EQ(prizes.size(), 3);
    EXPECT_EQ(settings.LotteryOrder, 1);
    EXPECT_EQ(events, (QStringList{QStringLiteral("main"), QStringLiteral("save")}));

    const TPrizeTable onDisk = prizesOnDisk();
    ASSERT_EQ(onDisk.size(), 3);
    EXPECT_EQ(onDisk[0].DefaultList, QStringList{QStringLiteral("B007=1")});
    // Each quota row is written as zone, count and batch in 8, 4 and 4 digits; for example, zone
    // 2, count 2, batch 1 becomes 00000002, 0002 and 0001.
    EXPECT_EQ(onDisk[1].DistributeList,
              (QStringList{QStringLiteral("0000000200020001"), QStringLiteral("0000000100010002")}));
    // Exclusions are stored with the value 0 and designations with 1.
    EXPECT_EQ(onDisk[2].ExcludeList, (QStringList{QStringLiteral("A001=0"), QStringLiteral("A002=0")}));
    EXPECT_EQ(onDisk[2].FilterComp, 1);
    EXPECT_EQ(shell.designationIndex, QStringList{QStringLiteral("B007=1")});

    // The engine opens the task from the same database and prize file that the dialog wrote.
    ASSERT_TRUE(engine().openTask());
    ASSERT_EQ(engine().prizeIndex(), 0);
    drawRound();
    // The first prize's only winner is its designated participant.
    EXPECT_EQ(winnerNumbers(0, 0), QStringList{QStringLiteral("B007")});

    engine().resetToReady();
    // The second prize needs two rounds: the engine stops in RoundDone after the first, and
    // press() continues to the next.
    engine().selectPrize(1);
    drawRound();
    ASSERT_EQ(engine().state(), DrawState::RoundDone);
    engine().press();
    drawRound();
    const QStringList second = winnerNumbers(0, 1);
    ASSERT_EQ(second.size(), 4);
    // Batch 1 carries the zone-2 quota of two, so the first two winners are B; batch 2 carries the
    // zone-1 quota of one, so one of the last two is A.
    EXPECT_TRUE(second[0].startsWith('B') && second[1].startsWith('B')) << second.join(' ').toStdString();
    EXPECT_TRUE(second[2].startsWith('A') || second[3].startsWith('A')) << second.join(' ').toStdString();

    engine().resetToReady();
    engine().selectPrize(2);
    drawRound();
    const QStringList third = winnerNumbers(0, 2);
    // Eighteen places, but only zone-1 participants qualify: 20 minus the two exclusions minus the
    // A winners of the second prize; with one such winner, 17 are drawn.
    EXPECT_EQ(third.size(), 18 - (second.filter(QStringLiteral("A")).size()));
    for (const QString& n : third) {
        EXPECT_TRUE(n.startsWith('A')) << n.toStdString();
        EXPECT_NE(n, QStringLiteral("A001"));
        EXPECT_NE(n, QStringLiteral("A002"));
    }
}

} // namespace
