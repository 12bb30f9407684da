/*
 * Tests the winner list manager window over rows written straight into the Winners table. The data
 * holds two prizes, one named with quotes and a colon, twelve users with memos, photos for two of
 * them, and four winners covering plain, void, collected and added. Tests drive the window's
 * buttons and filters directly and read back its rows, model, tabs and exported files. File
 * questions go to a stub that records title, filter and suggested name and answers with
 * `answerFile`, so exports land where the test chooses. Yes/no questions come from the shared
 * prompts stub, which answers No unless a Yes is queued.
 */
#include "../scene/SceneTestSupport.h"

#include "core/Settings.h"
#include "platform/Gbk.h"
#include "winners/NonWinnerModel.h"
#include "winners/WinnerListEdit.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTreeView>

namespace {

// The list manager over a recorded task: two prizes, a void winner, an added one, a
// collected one, photos for some participants.
class WinnerListEditTest : public SceneFixture {
protected:
    std::unique_ptr<TfrmWinnerListEdit> window;
    QStringList asked;          // "title|filter|name" of every file question
    QString answerFile;         // the file the operator picks

    void SetUp() override
    {
        SceneFixture::SetUp();
        addPrize(QStringLiteral("一等奖"), 2, 2);
        addPrize(QStringLiteral("二\"等\"奖:B"), 3, 3);
        addUsers(12);
        makePhoto(QStringLiteral("N001.png"), Qt::darkCyan);
        makePhoto(QStringLiteral("N002.png"), Qt::darkMagenta);
        // Every user gets a photo path and a memo built from its ID (N001's memo is 部门1), but only
        // N001 and N002 have image files behind their paths.
        db().exec(QStringLiteral("UPDATE Users SET ImageFile = 'photos\\' || Number || '.png', Memo = '部门' || ID"));
        // N001 plain and N002 void, both prize 0 round 1; N003 collected in prize 1 round 1; N004
        // added in prize 1 round 2.
        add(0, QStringLiteral("N001"), 1);
        add(0, QStringLiteral("N002"), 1, false, true);
        add(1, QStringLiteral("N003"), 1, false, false, true);
        add(1, QStringLiteral("N004"), 2, true);
        shell.historyLines = QStringList{QStringLiteral("line 1"), QStringLiteral("line 2")};
        window = std::make_unique<TfrmWinnerListEdit>(context());
        window->setSaveFileAsker([this](const QString& title, const QString& filter, const QString& name) {
            asked << title + QLatin1Char('|') + filter + QLatin1Char('|') + name;
            return answerFile;
        });
        window->resize(1000, 600);
        window->show();   // shows through FormShow
    }

    void TearDown() override
    {
        window.reset();
        SceneFixture::TearDown();
    }

    Database& db() { return database.connection(); }

    void makePhoto(const QString& name, Qt::GlobalColor color)
    {
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(color);
        ASSERT_TRUE(photo.save(appFolders().photoFolder() + name));
    }

    // Writes a winner row directly, with a fixed timestamp and the prize and item names taken from
    // the in-memory table. The flags are positional, so add(1, n, 1, false, false, true) is a
    // collected, non-void winner.
    void add(int prizeId, const QString& number, int batch, bool added = false, bool invalid = false,
             bool receive = false)
    {
        Statement q = db().prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo, Invalid, Receive) "
            "VALUES (:id, :prize, :item, :added, '2026-01-02 10:00:00', :number, :batch, :invalid, :receive)"));
        q.bind(":id", prizeId);
        q.bind(":prize", prizes[prizeId].Name);
        q.bind(":item", prizes[prizeId].PrizeName);
        q.bind(":added", added);
        q.bind(":number", number);
        q.bind(":batch", batch);
        q.bind(":invalid", invalid);
        q.bind(":receive", receive);
        q.run();
    }

    QStringList shownNumbers()
    {
        QStringList numbers;
        for (const WinnerEntry& e : window->rows())
            numbers << e.number;
        return numbers;
    }

    // Pending events are processed first so the window has laid out and painted before any grab;
    // the image is saved only when SORTIVO_SHOTS names a folder.
    void shot(const char* name)
    {
        const QByteArray folder = qgetenv("SORTIVO_SHOTS");
        QCoreApplication::processEvents();
        if (!folder.isEmpty())
            window->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name));
    }
};

TEST_F(WinnerListEditTest, OpensGroupedByPrizeWithEveryWinner)
{
    // The prize box also has three entries: index 0 covers every prize and index k filters to
    // prize k-1, as the next test shows.
    EXPECT_EQ(window->cbPrize->count(), 3);
    EXPECT_EQ(window->cbBatchNo->count(), 3);   // [全部], 第1批, 第2批
    EXPECT_EQ(window->cbBatchNo->itemText(2), QStringLiteral("第2批"));
    EXPECT_EQ(shownNumbers(), (QStringList{"N001", "N002(作废)", "N003", "N004(补抽)"}));
    QStandardItemModel* model = window->listModel();
    ASSERT_EQ(model->rowCount(), 2);
    // Group headings number the prizes from 01 and give each prize's place count; the second group
    // holds N003 and N004.
    EXPECT_EQ(model->item(0)->text(), QStringLiteral("01) 一等奖 (中奖名额：2名)"));
    EXPECT_EQ(model->item(1)->text(), QStringLiteral("02) 二\"等\"奖:B (中奖名额：3名)"));
    EXPECT_EQ(model->item(1)->rowCount(), 2);
    shot("list-tab.png");
}

TEST_F(WinnerListEditTest, ChoosingAPrizeFiltersAndSwitchesGroupingOff)
{
    // Index 2 is the second prize; filtering on one prize lists its rows flat, with no group
    // headings.
    window->cbPrize->setCurrentIndex(2);
    window->reloadWinners();
    EXPECT_FALSE(window->grouped());
    EXPECT_EQ(shownNumbers(), (QStringList{"N003", "N004(补抽)"}));
    EXPECT_EQ(window->listModel()->rowCount(), 2);

    // CheckBox1 hides void winners and CheckBox3 hides collected ones; back on all prizes this
    // leaves only N001 and N004.
    window->CheckBox1->setChecked(true);
    window->CheckBox3->setChecked(true);
    window->cbPrize->setCurrentIndex(0);
    window->reloadWinners();
    EXPECT_EQ(shownNumbers(), (QStringList{"N001", "N004(补抽)"}));
    EXPECT_TRUE(window->listView()->isColumnHidden(9));
}

TEST_F(WinnerListEditTest, VoidingAndCollectingAskFirstAndMarkTheRow)
{
    ASSERT_TRUE(window->selectWinner(window->rows()[0].id));
    // On a non-void row only the void button is enabled.
    EXPECT_TRUE(window->tbInvalid->isEnabled());
    EXPECT_FALSE(window->tbUnInvalid->isEnabled());

    window->tbInvalidClick();                       // answered No
    EXPECT_FALSE(window->changed());
    prompts.yesNoAnswers << true;
    window->tbInvalidClick();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认作废记录\"N001\"？"));
    EXPECT_TRUE(window->changed());
    EXPECT_EQ(window->rows()[0].number, QStringLiteral("N001(作废)"));
    EXPECT_TRUE(window->tbUnInvalid->isEnabled());

    prompts.yesNoAnswers << true;
    window->tbUnInvalidClick();
    // The question quotes the number as displayed, suffix included.
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认取消作废\"N001(作废)\"？"));
    EXPECT_EQ(window->rows()[0].number, QStringLiteral("N001"));

    // Hidden void winners leave the list at once.
    window->CheckBox1->setChecked(true);
    window->reloadWinners();
    // With void rows hidden the first row is N001 again; voiding it removes it from the list at
    // once, leaving only the prize-1 rows.
    ASSERT_TRUE(window->selectWinner(window->rows()[0].id));
    prompts.yesNoAnswers << true;
    window->tbInvalidClick();
    EXPECT_EQ(shownNumbers(), (QStringList{"N003", "N004(补抽)"}));

    // Taking back a collected mark asks; setting it does not.
    ASSERT_TRUE(window->selectWinner(window->rows()[0].id));
    const int asks = static_cast<int>(prompts.calls.size());
    // rows()[0] is now N003, already collected: the click asks to take the mark back, the stub
    // says No and the mark stays, and the next click asks again.
    window->tbReceiveClick();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认取消已领奖标记？"));
    EXPECT_TRUE(window->rows()[0].receive);
    window->tbReceiveClick();
    EXPECT_EQ(prompts.calls.size(), asks + 2);
    prompts.yesNoAnswers << true;
    window->tbReceiveClick();
    EXPECT_FALSE(window->rows()[0].receive);
    const int before = static_cast<int>(prompts.calls.size());
    // Once the mark is taken back, setting it again asks nothing.
    window->tbReceiveClick();
    EXPECT_TRUE(window->rows()[0].receive);
    EXPECT_EQ(prompts.calls.size(), before);
}

TEST_F(WinnerListEditTest, TickingCollectedInTheGridStoresIt)
{
    // Column 8 of the first child of the first group is N001's collected checkbox; ticking it
    // writes Receive to the table.
    QStandardItem* first = window->listModel()->item(0)->child(0, 8);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->isCheckable());
    first->setCheckState(Qt::Checked);
    // Lets any queued handling of the check change run before the table is read.
    QCoreApplication::processEvents();
    Statement q = db().prepare(QStringLiteral("SELECT Receive FROM Winners WHERE Number = 'N001'"));
    ASSERT_TRUE(q.step());
    EXPECT_TRUE(q.columnBool(0));
    EXPECT_TRUE(window->rows()[0].receive);
    // Only the collected column can be edited.
    EXPECT_FALSE(window->listModel()->item(0)->child(0, 3)->isEditable());
}

TEST_F(WinnerListEditTest, ListExportLeavesVoidWinnersOut)
{
    // One file question is asked, with 中奖名单.xls as the suggested name. The file is written as GBK,
    // tab-separated, CRLF lines.
    answerFile = appFolders().appFolder() + QStringLiteral("winners.txt");
    window->tbExportClick();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("导出文件|")));
    EXPECT_TRUE(asked[0].endsWith(QStringLiteral("|中奖名单.xls")));
    QFile file(answerFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = Gbk::decode(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // Four winners less the void N002 leave three lines. N001's memo 部门1 is the fourth field, and
    // the added N004 carries (补抽) after its prize name.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("一等奖\t一等奖礼品\tN001\t部门1\t1\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("二\"等\"奖:B(补抽)\t")));
}

TEST_F(WinnerListEditTest, PictureTabDrawsAndSavesAsItsExtensionSays)
{
    window->setTab(TfrmWinnerListEdit::PictureTab);
    // The picture tab hides the void button.
    EXPECT_FALSE(window->tbInvalid->isVisible());
    const QImage& picture = window->picture();
    ASSERT_FALSE(picture.isNull());
    // A pixel near the top left with a fixed colour shows that the picture was drawn.
    EXPECT_EQ(picture.pixelColor(3, 7), QColor(0xFF, 0xA5, 0x00));
    shot("picture-tab.png");
    answerFile = appFolders().appFolder() + QStringLiteral("winners.jpg");
    // The .jpg answer decides the format: the file starts with the JPEG start-of-image marker.
    window->tbExportClick();
    QFile file(answerFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\xFF\xD8\xFF"));
}

TEST_F(WinnerListEditTest, NonWinnerTabListsTheOthers)
{
    window->setTab(TfrmWinnerListEdit::NonWinnerTab);
    // Twelve users less the four with winner rows, the void N002 included, leaves eight.
    EXPECT_EQ(window->nonWinnerModel()->rowCount(), 8);
    shot("nonwinner-tab.png");
    answerFile = appFolders().appFolder() + QStringLiteral("others.xls");
    window->tbExportClick();
    EXPECT_TRUE(QFileInfo(answerFile).size() > 0);
    EXPECT_TRUE(asked.last().endsWith(QStringLiteral("|未中奖名单.xls")));
}

TEST_F(WinnerListEditTest, HistoryTabShowsExportsAndClearsTheLog)
{
    window->setTab(TfrmWinnerListEdit::HistoryTab);
    // On screen the lines are joined with \n; the export writes CRLF after each one, the last too.
    EXPECT_EQ(window->historyText()->toPlainText(), QStringLiteral("line 1\nline 2"));
    shot("history-tab.png");
    answerFile = appFolders().appFolder() + QStringLiteral("log.txt");
    window->tbExportClick();
    QFile exported(answerFile);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    EXPECT_EQ(exported.readAll(), QByteArray("line 1\r\nline 2\r\n"));

    window->btClearHistoryClick();                  // answered No
    EXPECT_EQ(shell.historyLines.size(), 2);
    prompts.yesNoAnswers << true;
    window->btClearHistoryClick();
    EXPECT_EQ(prompts.calls.last(), QStringLiteral("AskYesNo:确认清空所有中奖历史记录？(清空后当前中奖名单数据还存在)"));
    EXPECT_TRUE(shell.historyLines.isEmpty());
    EXPECT_TRUE(window->historyText()->toPlainText().isEmpty());
    // Clearing also empties the history file on disk, not only the window and the in-memory lines.
    QFile history(appFolders().historyFile());
    ASSERT_TRUE(history.open(QIODevice::ReadOnly));
    EXPECT_TRUE(history.readAll().isEmpty());
}

} // namespace
