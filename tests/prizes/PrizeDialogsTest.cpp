/*
 * Drives the prize dialogs the way an operator does and checks what they show, which prompts they
 * raise and what prize they return. `TfrmPrizeEdit` is rebuilt for each test over the fixture's
 * database and prize folder. Its advanced and filter dialogs are reached through the editor, and
 * modal dialogs are handled by `whenModal`, which queues the steps to run once exec() has started.
 * Other tests cover reordering rows on `TPrizePage` with the mouse, managing prize pictures and
 * adding a temporary prize through `addTemporaryPrize`, which writes the new prize to the file and
 * hands its index to a callback.
 */
#include "../draw/DrawTestSupport.h"
#include "PrizeDialogDriver.h"

#include "access/UpDownEdit.h"
#include "lists/ExportTable.h"
#include "listwin/XLSImportSetup.h"
#include "prizes/PrizeAdvancedEdit.h"
#include "prizes/PrizeEdit.h"
#include "prizes/PrizeFilterListEdit.h"
#include "prizes/PrizePage.h"
#include "prizes/TempPrize.h"
#include "prizes/WorkbookNumbers.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

class PrizeDialogsTest : public DrawFixture {
protected:
    std::unique_ptr<TfrmPrizeEdit> editor;

    void SetUp() override
    {
        DrawFixture::SetUp();
        // Needs the fixture's database, settings and prize folder, so it is built after
        // DrawFixture::SetUp.
        editor = std::make_unique<TfrmPrizeEdit>(prompts, db(), settings, appFolders().prizeFolder());
    }

    PrizeTableTarget target() { return {prizes, *prizeStore, db(), shell.designationIndex, prompts}; }

    void type(const QString& name, int total, int each) { typePrize(*editor, name, total, each); }
    void inAdvanced(std::function<void(TfrmPrizeAdvancedEdit&)> act) { ::inAdvanced(*editor, std::move(act)); }
};

// Total 10 with 3 per round gives ceil(10/3) = 4 rounds: three rounds of 3 and a last round of 1.
// Leaving the total field with 3 per round above a total of 2 empties the per-round field, and the
// hint then asks for a value from 1 to 2.
TEST_F(PrizeDialogsTest, RoundPlanFollowsTheFieldsAndLeavingTotalEmptiesTooLargePerRound)
{
    editor->setPrize(TPrize{});
    type(QStringLiteral("一等奖"), 10, 3);
    EXPECT_EQ(editor->lbExplain->text(), QStringLiteral("该奖项分成 4 次抽取，前 3 次每次抽取3个名额 ，最后一次抽取1个名额"));
    editor->edTotal->setText(QStringLiteral("2"));
    EXPECT_EQ(editor->lbExplain->text(), QStringLiteral("输入错误，每次抽取名额不能大于中奖名额"));
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(editor->edTotal, &leave);
    EXPECT_EQ(editor->edEachDraw->text(), QString());
    EXPECT_EQ(editor->lbExplain->text(), QStringLiteral("请填写每次抽取名额(1-2)"));
}

// The checks run in a fixed order and only the first failing one speaks. open() shows the dialog
// without a modal loop, so the test can tell a refused OK from the dialog staying visible. The
// picture text is cleared before each case, so only the third case meets a picture check.
TEST_F(PrizeDialogsTest, OkButtonRefusesWithTheBalloonOfTheFirstFailingCheck)
{
    editor->setOtherNames({QStringLiteral("一等奖")});
    editor->setPrize(TPrize{});
    const struct {
        std::function<void()> change;
        const char* call;
    } cases[] = {
        {[&] { type(QStringLiteral("一等奖"), 2, 1); }, "ShowTip0:奖项名称已存在，请改用其它名称！"},
        {[&] { type(QStringLiteral("二等奖"), 0, 1); }, "ShowTip0:请填写中奖名额！"},
        {[&] { type(QStringLiteral("二等奖"), 2, 1); editor->cbPicture->setEditText(QStringLiteral("../x.png")); },
         "ShowTip2:图片文件\"../x.png\"不存在！"},
    };
    for (const auto& c : cases) {
        prompts.calls.clear();
        editor->cbPicture->setEditText(QString());
        c.change();
        editor->open();
        editor->btOK->click();
        EXPECT_TRUE(editor->isVisible()) << c.call;
        EXPECT_EQ(prompts.calls, QStringList{QString::fromUtf8(c.call)});
        editor->reject();
    }
    prompts.calls.clear();
    type(QStringLiteral("二等奖"), 2, 1);
    editor->cbPicture->setEditText(QString());
    editor->open();
    editor->btOK->click();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.calls.isEmpty());
}

// The value field drops letters and ';' as keys are typed, so "1a,2;5" becomes "1,25". Choosing
// "＞" clears the value, and commas are then dropped too ("4,7" becomes "47"). setText skips that
// key filtering, so "4 7" reaches the check on OK. After the incomplete-condition warning the
// comparison reads 0, and the next OK closes the dialog with no further prompt.
TEST_F(PrizeDialogsTest, FilterDialogKeysCommasAndTheCloseCheck)
{
    TfrmPrizeFilterListEdit& filter = editor->filterDialog();
    filter.setFilter(1, QString());
    filter.show();
    QTest::keyClicks(filter.edFilterValue, QStringLiteral("1a,2;5"));
    EXPECT_EQ(filter.value(), QStringLiteral("1,25"));
    EXPECT_EQ(filter.Label4->text(), QStringLiteral("区号＝1,25"));
    filter.cbFilterComp->setCurrentIndex(3);            // "＞" keeps no list
    EXPECT_EQ(filter.value(), QString());
    QTest::keyClicks(filter.edFilterValue, QStringLiteral("4,7"));
    EXPECT_EQ(filter.value(), QStringLiteral("47"));

    // A pasted value that would not parse keeps the dialog open.
    filter.edFilterValue->setText(QStringLiteral("4 7"));
    filter.btOK->click();
    EXPECT_TRUE(filter.isVisible());
    filter.edFilterValue->setText(QString());
    filter.btOK->click();
    EXPECT_TRUE(filter.isVisible());
    EXPECT_EQ(filter.comparison(), 0);
    filter.btOK->click();
    EXPECT_FALSE(filter.isVisible());
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InfoBox:当前定义的筛选数值无效！"),
                                          QStringLiteral("InfoBox:当前定义的筛选条件不完整！")}));
}

// 12 users, a total of 6 and 3 per round give two rounds, hence the hint (1-2). "p001" is stored
// as P001. Round 1 holds three designated winners, so the fourth asks to move to round 2, and the
// queued yes puts P006 there. The import stops at NOPE, so P007 is neither added nor reported. A
// distribution rule next to designated winners blocks OK until it is deleted.
TEST_F(PrizeDialogsTest, AdvancedDialogAddsChecksAndImportsIntoTheNextRound)
{
    addUsers(12);
    TPrize p;
    p.Total = 6;
    editor->setPrize(p);
    type(QStringLiteral("二等奖"), 6, 3);
    QTemporaryDir files;
    const QString list = files.path() + QStringLiteral("/list.txt");
    {
        QFile f(list);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("P003\r\nP004\r\nP005\r\nP006\r\nNOPE\r\nP007\r\n");
    }
    prompts.yesNoAnswers = {true};
    inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
        EXPECT_EQ(a.lbMessage->text(), QStringLiteral("指定在当前奖项第几轮抽奖时中奖，可填写(1-2)"));
        EXPECT_EQ(a.ComboBox1->count(), 12);
        a.ComboBox2->setEditText(QStringLiteral("p001"));
        a.btAdd2Click();
        a.ComboBox1->setEditText(QStringLiteral("P001"));     // already excluded
        a.btAdd1Click();
        a.ComboBox1->setEditText(QStringLiteral("A=1"));
        a.btAdd1Click();
        a.ComboBox1->setEditText(list);
        a.btAdd1Click();
        EXPECT_EQ(columnTexts(a.ListView1, 0),
                  (QStringList{QStringLiteral("P003"), QStringLiteral("P004"), QStringLiteral("P005"), QStringLiteral("P006")}));
        EXPECT_EQ(columnTexts(a.ListView1, 1),
                  (QStringList{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")}));
        EXPECT_EQ(a.ListView1->headerItem()->text(0), QStringLiteral("内定中奖者 （共4条记录）"));
        // A rule beside designated winners blocks the close.
        a.edZoneNo->setText(QStringLiteral("3"));
        a.edNumber->setText(QStringLiteral("1"));
        a.btAdd3Click();
        a.btOKClick();
        EXPECT_TRUE(a.isVisible());
        a.ListView3->setCurrentItem(a.ListView3->topLevelItem(0));
        prompts.yesNoAnswers = {true};
        a.btDelete3->click();
    });
    EXPECT_EQ(prompts.calls,
              (QStringList{QStringLiteral("ShowTip1:排除名单中已存在“P001”，不能重复设置！"),
                           QStringLiteral("ShowTip1:\"A=1\"含有\"=\"，不能加入名单！"),
                           QStringLiteral("AskYesNo:\"第1批次\" 内定名额已满！是否自动分配到下一批次？"),
                           QStringLiteral("ShowTip1:\"NOPE\"不在抽奖名单中！"),
                           QStringLiteral("InfoBox:如果设置了\"内定名单\"，不能同时设置\"分配中奖名额\"！"),
                           QStringLiteral("AskYesNo:确定删除当前记录？")}));
    const TPrize out = editor->prize();
    EXPECT_EQ(out.DefaultList, (QStringList{QStringLiteral("P003=1"), QStringLiteral("P004=1"),
                                            QStringLiteral("P005=1"), QStringLiteral("P006=2")}));
    EXPECT_EQ(out.ExcludeList, QStringList{QStringLiteral("P001=0")});
    EXPECT_TRUE(out.DistributeList.isEmpty());
}

// A few rows with a title row, for a workbook written by the program's own export.
class RowsSource final : public TableSource {
public:
    explicit RowsSource(QList<QVariantList> rows) : m_rows(std::move(rows)) {}
    QStringList headers() const override { return {QStringLiteral("号码"), QStringLiteral("备注")}; }
    // Hands out the stored rows in order and returns false once all have been given.
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows.size())
            return false;
        row = m_rows[m_next++];
        return true;
    }

private:
    QList<QVariantList> m_rows;
    qsizetype m_next = 0;
};

// The reader is replaced with the setup dialog left as it opens. A damaged file is reported by
// name, keeps its text in the box and adds nothing. From the real workbook the title row is
// skipped, " P009 " is trimmed and the import stops at NOPE, so P010 is left out. The box is
// cleared only after a successful import.
TEST_F(PrizeDialogsTest, WorkbooksAreImportedThroughTheListImportSetup)
{
    addUsers(12);
    TPrize p;
    p.Total = 6;
    editor->setPrize(p);
    type(QStringLiteral("二等奖"), 6, 3);
    QTemporaryDir files;
    const QString book = files.path() + QStringLiteral("/excluded.xlsx");
    RowsSource rows({{QStringLiteral("P002"), QStringLiteral("a")}, {QStringLiteral(" P009 "), QString()},
                     {QStringLiteral("NOPE"), QString()}, {QStringLiteral("P010"), QString()}});
    ExportTable(book, rows);
    const QString damaged = files.path() + QStringLiteral("/damaged.xlsx");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a workbook");
    }
    inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
        // The setup dialog as the operator leaves it: its first sheet, titles in the first row.
        a.readWorkbookNumbers = [&](const QString& path) -> std::optional<QStringList> {
            TfrmXLSImportSetup setup(prompts, &a);
            if (!setup.open(path))
                return std::nullopt;
            return workbookNumbers(setup);
        };
        a.ComboBox2->setEditText(damaged);
        a.btAdd2Click();
        EXPECT_EQ(a.ComboBox2->currentText(), damaged);
        EXPECT_EQ(a.ListView2->topLevelItemCount(), 0);
        a.ComboBox2->setEditText(book);
        a.btAdd2Click();
        EXPECT_EQ(columnTexts(a.ListView2, 0), (QStringList{QStringLiteral("P002"), QStringLiteral("P009")}));
        EXPECT_EQ(a.ComboBox2->currentText(), QString());
    });
    ASSERT_GE(prompts.calls.size(), 2);
    EXPECT_TRUE(prompts.calls.front().contains(QStringLiteral("damaged.xlsx"))) << prompts.calls.front().toStdString();
    EXPECT_EQ(prompts.calls.back(), QStringLiteral("ShowTip1:\"NOPE\"不在抽奖名单中！"));
    EXPECT_EQ(editor->prize().ExcludeList, (QStringList{QStringLiteral("P002=0"), QStringLiteral("P009=0")}));
}

// The unreadable distribution rule is dropped with a note while setPrize runs. Total 2 in one
// round with two designated winners leaves no room, so P003 is refused as full.
TEST_F(PrizeDialogsTest, SingleRoundPrizeIsFullAndUnreadableRulesAreNamed)
{
    addUsers(5);
    TPrize p;
    p.Total = 2;
    p.EachDraw = 2;
    p.DefaultList = {QStringLiteral("P001=1"), QStringLiteral("P002=1")};
    p.DistributeList = {QStringLiteral("00000003")};
    editor->setPrize(p);
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:分配规则\"00000003\"无法识别，已删除！")});
    prompts.calls.clear();
    editor->edName->setText(QStringLiteral("特等奖"));
    inAdvanced([&](TfrmPrizeAdvancedEdit& a) {
        a.ComboBox1->setEditText(QStringLiteral("P003"));
        a.btAdd1Click();
        a.ComboBox1->setEditText(QString());
    });
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:当前奖项内定名额已满！")});
}

// Each drag presses, moves and releases on the list viewport at item centres. Moving D from 3 to 0
// gives DABC. Moving it from 0 to 2 gives ABDC, and the selection follows the moved row. Dropping
// a row on itself changes nothing. Up and Down are disabled at the ends, and origin keeps each
// prize's first position through every move.
TEST_F(PrizeDialogsTest, PageDragsRowsBothWaysWithTheMouse)
{
    for (const char* name : {"A", "B", "C", "D"})
        addPrize(QString::fromUtf8(name), 1, 1);
    TPrizePage page(prompts, *editor);
    page.resize(700, 400);
    page.show();
    page.fill(prizes);
    const auto drag = [&](int s, int t) {
        QWidget* viewport = page.ListView1->viewport();
        const QPoint from = page.ListView1->visualItemRect(page.ListView1->topLevelItem(s)).center();
        const QPoint to = page.ListView1->visualItemRect(page.ListView1->topLevelItem(t)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, from);
        QTest::mouseMove(viewport, to);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
    };
    const auto names = [&] { return columnTexts(page.ListView1, 0).join(QString()); };
    drag(3, 0);
    EXPECT_EQ(names(), QStringLiteral("DABC"));
    EXPECT_EQ(page.selectedRow(), 0);
    EXPECT_FALSE(page.btUp->isEnabled());
    drag(0, 2);
    EXPECT_EQ(names(), QStringLiteral("ABDC"));
    EXPECT_EQ(page.selectedRow(), 2);
    drag(1, 1);
    EXPECT_EQ(names(), QStringLiteral("ABDC"));
    page.selectRow(2);
    page.btDown->click();
    EXPECT_EQ(names(), QStringLiteral("ABCD"));
    EXPECT_EQ(page.selectedRow(), 3);
    EXPECT_FALSE(page.btDown->isEnabled());
    // Each row still knows where its prize stood.
    EXPECT_EQ(page.rows()[3].origin, 3);
    EXPECT_EQ(page.rows()[2].origin, 2);
}

// choosePicture stands in for the file dialog. The copy lands in the prize folder, is added to the
// list and shows in the preview. The queued answers make the first rename try a path, which is
// refused, and the second succeed. Of the two deletions, the first answer no keeps the file and
// the second yes removes it. The original outside the folder is never touched.
TEST_F(PrizeDialogsTest, PicturesAreCopiedRenamedAndDeletedFromTheDialog)
{
    const QString folder = appFolders().prizeFolder();
    const QString outside = dir.path() + QStringLiteral("/tv.png");
    QImage(8, 8, QImage::Format_RGB32).save(outside);
    editor->setPrize(TPrize{});
    editor->choosePicture = [&] { return outside; };
    editor->BitBtn1Click();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("tv.png")));
    EXPECT_EQ(editor->cbPicture->currentText(), QStringLiteral("tv.png"));
    EXPECT_NE(editor->cbPicture->findText(QStringLiteral("tv.png")), -1);
    EXPECT_FALSE(editor->preview->pixmap().isNull());

    prompts.inputAnswers = {QStringLiteral("../tv.png"), QStringLiteral("电视.png")};
    editor->renamePictureClick();                       // a path is refused
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("tv.png")));
    editor->renamePictureClick();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("电视.png")));
    EXPECT_EQ(editor->cbPicture->currentText(), QStringLiteral("电视.png"));

    prompts.yesNoAnswers = {false, true};
    editor->deletePictureClick();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("电视.png")));
    editor->deletePictureClick();
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("电视.png")));
    EXPECT_EQ(editor->cbPicture->currentText(), QString());
    EXPECT_EQ(editor->cbPicture->findText(QStringLiteral("电视.png")), -1);
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InputText:更改文件名|将图片文件修改为："),
                                          QStringLiteral("InfoBox:文件名\"../tv.png\"无效！"),
                                          QStringLiteral("InputText:更改文件名|将图片文件修改为："),
                                          QStringLiteral("AskYesNo:确定删除当前图片文件？"),
                                          QStringLiteral("AskYesNo:确定删除当前图片文件？")}));
    EXPECT_TRUE(QFile::exists(outside));
}

// The temporary prize dialog hides the advanced button and offers the default picture. The first
// OK is refused because the name is taken. The accepted prize is appended after the existing
// prize, so the callback gets index 1, and it is written to the file with its total.
TEST_F(PrizeDialogsTest, TemporaryPrizeIsAppendedAndHandedToTheDraw)
{
    addUsers(5);
    addPrize(QStringLiteral("一等奖"), 1, 1);
    savePrizeFile();
    int drawn = -1;
    whenModal([this] {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("增加临时奖项"));
        EXPECT_FALSE(editor->btAdvanced->isVisibleTo(editor.get()));
        EXPECT_EQ(editor->cbPicture->currentText(), QStringLiteral("[默认图片].png"));
        type(QStringLiteral("一等奖"), 2, 1);
        editor->cbPicture->setEditText(QString());
        editor->btOK->click();                           // the name is taken
        editor->edName->setText(QStringLiteral("加奖"));
        editor->btOK->click();
    });
    ASSERT_TRUE(addTemporaryPrize(*editor, target(), [&](int index) { drawn = index; }));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("ShowTip0:奖项名称已存在，请改用其它名称！")});
    EXPECT_EQ(drawn, 1);
    ASSERT_EQ(prizesOnDisk().size(), 2);
    EXPECT_EQ(prizesOnDisk()[1].Name, QStringLiteral("加奖"));
    EXPECT_EQ(prizesOnDisk()[1].Total, 2);
}

} // namespace
