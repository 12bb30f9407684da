/*
 * Drives the list-editing window TfrmListDataEdit from tests, with no real dialogs.
 * ScriptedDialogs returns preset file names and choices and hands each modal dialog to onRun,
 * while the task's prompts record each message the window shows. WindowTask owns the settings,
 * prize table, designation index and prize store that the window context refers to. open() must be
 * called after records and answers are set up, since it builds and shows the window. Tests then
 * call the click handlers directly and check the grid, the status text, the prompts and the files
 * on disk.
 */
#include "ListTestSupport.h"

#include "core/IniFilesEx.h"
#include "core/Settings.h"
#include "graphics/GDICtrlsPictures.h"
#include "listwin/GenerateNumber.h"
#include "listwin/ListDataClearDialog.h"
#include "listwin/ListDataEdit.h"
#include "listwin/ListWindowDialogs.h"
#include "listwin/LocateDialog.h"
#include "listwin/UpdateZoneNo.h"
#include "listwin/UserRecordsModel.h"
#include "access/UpDownEdit.h"

#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolBar>

#include <functional>

namespace {

// Answers of the file dialogs, and what the window's own dialogs do when run.
struct ScriptedDialogs final : ListWindowDialogs {
    // Each field is the answer of one dialog method. It is returned unchanged however often that
    // method is called.
    QStringList pictures;
    QString folder, import, exportTarget, saveTarget, format;
    std::optional<ResizeChoice> resize;
    // By default running a dialog returns false without touching it, so a command whose dialog is
    // not scripted sees it rejected.
    std::function<bool(QDialog&)> onRun = [](QDialog&) { return false; };
    // Records the picture dialogs in call order, with their arguments, so tests can check which
    // ones a command opened.
    QStringList asked;

    QStringList openPictures(QWidget*, bool multiple) override
    {
        asked << (multiple ? "openPictures:multi" : "openPictures:single");
        return pictures;
    }
    QString pictureFolder(QWidget*) override { return folder; }
    QString importFile(QWidget*) override { return import; }
    QString exportFile(QWidget*) override { return exportTarget; }
    QString savePictureFile(QWidget*, const QString& name, const QString& ext) override
    {
        asked << "savePicture:" + name + "." + ext;
        return saveTarget;
    }
    std::optional<ResizeChoice> resizeChoice(QWidget*, bool toBmp) override
    {
        asked << (toBmp ? "resize:bmp" : "resize");
        return resize;
    }
    QString pictureFormat(QWidget*) override { return format; }
    bool run(QDialog& dialog) override { return onRun(dialog); }
};

struct WindowTask : ListTask {
    TSettings settings;
    TPrizeTable prizes;
    QStringList designationIndex;
    std::unique_ptr<TIniFileEx> prizeStore;
    ScriptedDialogs dialogs;
    // Counts calls of the callback passed in the context. The import test expects one after a mode
    // switch; the generate test expects none.
    int rebuilt = 0;
    std::unique_ptr<TfrmListDataEdit> window;

    WindowTask()
    {
        picture(dir.filePath(QStringLiteral("Media/Systems/Error.png")), 4, 4, Qt::magenta);
        prizeStore = std::make_unique<TIniFileEx>(dir.filePath(QStringLiteral("prizes.cfg")));
    }
    void open()
    {
        // The context holds references to this task's members. The window is declared last, so it
        // is destroyed first, while they still exist.
        ListWindowContext context{database, settings, prizes, *prizeStore, designationIndex,
                                  AppFolders(dir.path()), prompts, dialogs, [this] { ++rebuilt; }};
        window = std::make_unique<TfrmListDataEdit>(context);
        window->show();
    }
    QStringList captions(const QList<QAction*>& actions)
    {
        QStringList out;
        for (QAction* a : actions)
            out << (a->isSeparator() ? QStringLiteral("-") : a->text());
        return out;
    }
    // i is the position in the menu bar, where 1 is the data menu by the order checked in the
    // first test.
    QMenu* menu(int i) { return window->MainMenu->actions().at(i)->menu(); }
};

template <typename Dialog>
Dialog* as(QDialog& d)
{
    // Gives null when onRun is handed a dialog of another type. The generate script checks for
    // that; the other scripts dereference the result directly.
    return dynamic_cast<Dialog*>(&d);
}

} // namespace

TEST(ListDataEditWindow, MenusToolbarsAndColumnsAsTheOperatorKnowsThem)
{
    WindowTask task;
    task.open();
    TfrmListDataEdit& w = *task.window;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("抽奖名单管理"));
    EXPECT_EQ(task.captions(w.MainMenu->actions()),
              (QStringList{"名单组(&G)", "数据(&D)", "抽奖图片(&P)"}));
    EXPECT_EQ(task.captions(w.tbGroups->actions()), (QStringList{"新建名单", "删除名单", "名单改名"}));
    const QStringList records = {"新增记录", "删除记录", "清空数据", "导入数据", "生成号码",
                                 "导出数据 ", "查找记录", "设置区号", "合并备注"};
    // The toolbar has the record commands, then a separator and the exit action; the data menu has
    // exactly the record commands. The export caption ends in a space, and that space is part of
    // the expected text.
    EXPECT_EQ(task.captions(w.tbRecords->actions()), (records + QStringList{"-", "退出"}));
    EXPECT_EQ(task.captions(task.menu(1)->actions()), records);
    const QStringList pictures = {"导入抽奖图片文件", "导入抽奖图片文件夹", "-", "调整图片大小...",
                                  "转换图片格式...", "-", "更换当前记录图片", "清除当前记录图片",
                                  "图片另存为"};
    EXPECT_EQ(task.captions(w.PictureMenu->actions()), pictures);
    // The grid's context menu repeats the record commands and adds a submenu whose actions match
    // the picture menu's.
    EXPECT_EQ(task.captions(w.GridMenu->actions()), (records + QStringList{"-", "抽奖图片"}));
    EXPECT_EQ(task.captions(w.GridMenu->actions().last()->menu()->actions()), pictures);

    QStringList columns;
    for (int c = 0; c < w.records().columnCount(); ++c)
        columns << w.records().headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_EQ(columns, (QStringList{"抽奖显示内容(号码/姓名)", "备注", "图片", "图片文件", "区号"}));
    EXPECT_EQ(w.gridGroups->horizontalHeaderItem(0)->text(), QStringLiteral("抽奖名单组"));
    EXPECT_EQ(w.gridGroups->item(0, 0)->text(), QStringLiteral("默认名单"));
}

TEST(ListDataEditWindow, StatusLineAndPreviewFollowTheCurrentRecord)
{
    WindowTask task;
    task.picture(task.photoPath(QStringLiteral("p.png")), 7, 5, Qt::green);
    // Row 1 has no picture, row 2 names a missing file, and row 3 names p.png, which exists.
    // Moving the selection therefore takes the preview caption through all three states.
    task.addUser(1, QStringLiteral("1"));
    task.addUser(1, QStringLiteral("2"), {}, QStringLiteral("gone.png"));
    task.addUser(1, QStringLiteral("3"), {}, QStringLiteral("p.png"));
    task.open();
    TfrmListDataEdit& w = *task.window;
    EXPECT_EQ(w.statusText(), QStringLiteral("当前第1条/共3条记录"));
    EXPECT_EQ(w.lbPreviewCaption->text(), QStringLiteral("(无图片)"));
    // Emitting aboutToShow makes the window update the picture actions as it would before showing
    // the menu. Row 1 has no picture, so clear and save are off.
    emit w.PictureMenu->aboutToShow();
    EXPECT_FALSE(w.acClearPicture->isEnabled());
    EXPECT_FALSE(w.acSavePicture->isEnabled());

    w.selectRow(1);
    EXPECT_EQ(w.statusText(), QStringLiteral("当前第2条/共3条记录"));
    EXPECT_EQ(w.lbPreviewCaption->text(), QStringLiteral("(图片文件不存在)"));

    w.selectRow(2);
    EXPECT_TRUE(w.lbPreviewCaption->text().isEmpty());
    EXPECT_EQ(w.StatusBar->text(), QStringLiteral("(图片宽度：7  高度：5)"));
    // The tooltip joins the file line and the size line with a lone carriage return.
    EXPECT_EQ(w.imgPreview->toolTip(),
              QStringLiteral("文件：") + task.photoPath("p.png") + QStringLiteral("\r(图片宽度：7  高度：5)"));
    EXPECT_EQ(w.imgPreview->PictureWidth(), 7);
    emit w.PictureMenu->aboutToShow();
    EXPECT_TRUE(w.acClearPicture->isEnabled());
    EXPECT_TRUE(w.acSavePicture->isEnabled());
}

TEST(ListDataEditWindow, GenerateZonesLocateAndMerge)
{
    WindowTask task;
    task.open();
    TfrmListDataEdit& w = *task.window;
    // Once the end value is 12, edWS must read 2 and lbYL must preview A01 to A12. btOKClick sets
    // the dialog result, which the script returns as the answer of run.
    task.dialogs.onRun = [](QDialog& d) {
        auto* g = as<TfrmGenerateNumber>(d);
        if (!g)
            return false;
        g->edQZ->setText(QStringLiteral("A"));
        g->edJSSZ->setValue(12);
        EXPECT_EQ(g->edWS->Value(), 2);
        EXPECT_EQ(g->lbYL->text(), QStringLiteral("A01 - A12"));
        g->btOKClick();
        return d.result() == QDialog::Accepted;
    };
    w.tbGenerateClick();
    EXPECT_EQ(w.statusText(), QStringLiteral("当前第1条/共12条记录"));
    EXPECT_TRUE(task.prompts.calls.isEmpty());
    EXPECT_EQ(task.rebuilt, 0);   // text mode already

    // Zones for rows 3 to 5.
    task.dialogs.onRun = [](QDialog& d) {
        auto* z = as<TfrmUpdateZoneNo>(d);
        z->edKSH->setValue(3);
        z->edJSH->setValue(5);
        z->edQH->setValue(7);
        z->btOKClick();
        return d.result() == QDialog::Accepted;
    };
    w.tbZoneClick();
    QStringList zones;
    for (int r = 0; r < 6; ++r)
        zones << w.records().data(w.records().index(r, UserRecordsModel::ZoneColumn), Qt::DisplayRole).toString();
    EXPECT_EQ(zones, (QStringList{"", "", "7", "7", "7", ""}));

    // Locate: found moves there, not found tells.
    task.dialogs.onRun = [](QDialog& d) {
        as<TfrmLocateDialog>(d)->edKey->setText(QStringLiteral("A11"));
        return true;
    };
    w.tbLocateClick();
    EXPECT_EQ(w.currentRow(), 10);
    task.dialogs.onRun = [](QDialog& d) {
        as<TfrmLocateDialog>(d)->edKey->setText(QStringLiteral("zz"));
        return true;
    };
    w.tbLocateClick();
    // A failed search leaves the current row where the last hit put it and adds one info prompt.
    EXPECT_EQ(w.currentRow(), 10);
    EXPECT_EQ(task.prompts.calls.last(), QStringLiteral("InfoBox:找不到符合条件记录!"));

    // Merge memos reaches the grid.
    task.db().exec(QStringLiteral("UPDATE Users SET Memo = 'x' WHERE Number = 'A01'"));
    task.prompts.yesNoAnswers = {true};
    w.tbMergeClick();
    EXPECT_EQ(w.records().data(w.records().index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("A01 x"));
    EXPECT_TRUE(w.listsChanged());
}

TEST(ListDataEditWindow, ClearDeletesPhotosAndDropsDesignationsWithTheirPrompt)
{
    WindowTask task;
    task.picture(task.photoPath(QStringLiteral("a.png")), 4, 4);
    task.addUser(1, QStringLiteral("1"), {}, QStringLiteral("a.png"));
    task.addUser(1, QStringLiteral("2"));
    // The prize's default list and the designation index hold the same entry. Clearing the list
    // must empty both and leave prizes.cfg on disk.
    TPrize prize;
    prize.Name = QStringLiteral("一等奖");
    prize.DefaultList = {QStringLiteral("1=1")};
    task.prizes = {prize};
    task.designationIndex = {QStringLiteral("1=1")};
    task.open();
    task.dialogs.onRun = [](QDialog& d) {
        auto* c = as<TfrmListDataClearDialog>(d);
        c->btOKClick();
        return d.result() == QDialog::Accepted;
    };
    // The clear dialog is confirmed as it opens, with its defaults.
    task.window->tbClearClick();
    EXPECT_EQ(task.records->count(1), 0);
    EXPECT_FALSE(QFileInfo::exists(task.photoPath(QStringLiteral("a.png"))));
    EXPECT_TRUE(task.prizes.first().DefaultList.isEmpty());
    EXPECT_TRUE(task.designationIndex.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(task.dir.filePath(QStringLiteral("prizes.cfg"))));
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:为确保抽奖数据一致，\"内定和排除名单\" 的设置内容已被清除！如果需要请重新设置！"});
    // The deleted photo of a cleared record is reported through changedPhotos.
    EXPECT_TRUE(task.window->changedPhotos().contains(task.photoPath(QStringLiteral("a.png"))));
    EXPECT_EQ(task.window->statusText(), QStringLiteral("共0条记录"));
}

TEST(ListDataEditWindow, TextImportReportsAndSwitchesToTextModeExportWritesTheList)
{
    WindowTask task;
    // The window starts in mode 1, so the text import has a mode to switch away from. Afterwards
    // the mode is 0 and the rebuild callback has run once.
    task.settings.LotteryDispMode = 1;
    task.addUser(1, QStringLiteral("b"));
    const QString source = task.dir.filePath(QStringLiteral("in.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The three lines include b, which already exists. Answering No to removing duplicates keeps
    // it, so four records result and the second b is exported with a suffix.
    file.write("a,x\r\nb,y\r\nc\r\n");
    file.close();
    task.open();
    task.dialogs.import = source;
    task.prompts.yesNoCancelAnswers = {PromptAnswer::No};
    task.window->tbImportClick();
    EXPECT_EQ(task.prompts.calls,
              (QStringList{"AskYesNoCancel:“b”记录重复，是否去掉所有重复记录？",
                           "InfoBox:数据导入完成！本次导入3条记录(其中重复记录1条)。",
                           "ShowTip0:抽奖模式已自动更换为“文字(号码)抽奖模式”。"}));
    EXPECT_EQ(task.settings.LotteryDispMode, 0);
    EXPECT_EQ(task.rebuilt, 1);
    EXPECT_EQ(task.window->statusText(), QStringLiteral("当前第1条/共4条记录"));

    task.prompts.calls.clear();
    task.dialogs.exportTarget = task.dir.filePath(QStringLiteral("out.txt"));
    task.window->tbExportClick();
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:数据导出成功！"});
    QFile out(task.dialogs.exportTarget);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Each record is written as number, tab, memo, tab, CRLF. The duplicate's suffix appears as
    // the raw bytes shown.
    EXPECT_EQ(out.readAll(), QByteArray("b\t\t\r\na\tx\t\r\nb(\xd6\xd8\xb8\xb4" "1)\ty\t\r\nc\t\t\r\n"));
}

TEST(ListDataEditWindow, AddingLargePicturesOffersTheResizeAndSwitchesToPictures)
{
    WindowTask task;
    // The 800 by 400 picture exceeds the 480 by 360 bounds in the choice, so the large-picture
    // question is asked. After yes, it is scaled to 480 by 240 and saved as a .bmp.
    const QString big = task.picture(task.dir.filePath(QStringLiteral("in/大.png")), 800, 400);
    task.open();
    task.dialogs.pictures = {big};
    task.dialogs.resize = ResizeChoice{true, 480, 360, true, 50, true};
    task.prompts.yesNoAnswers = {true};
    // Entry 1 opens the multi-file picture dialog, then the resize dialog with the bmp flag, as
    // the asked list shows.
    task.window->PictureMenuClick(1);
    EXPECT_EQ(task.dialogs.asked, (QStringList{"openPictures:multi", "resize:bmp"}));
    EXPECT_EQ(task.prompts.calls,
              (QStringList{"AskYesNo:" + PhotoCommands::kLargeQuestion, "InfoBox:图片调整成功！",
                           "ShowTip0:抽奖模式已自动更换为“图片(照片)抽奖模式”。"}));
    // The number is the file's base name, the memo stays null, and the stored picture is the
    // converted .bmp name.
    EXPECT_EQ(task.rows(1), QStringList{"大|<null>|大.bmp"});
    EXPECT_EQ(QImage(task.photoPath(QStringLiteral("大.bmp"))).size(), QSize(480, 240));
    EXPECT_EQ(task.settings.LotteryDispMode, 1);
    // Switching to picture mode also sets TextListLayout to 2.
    EXPECT_EQ(task.settings.TextListLayout, 2);
    // The source .png is listed in changedPhotos.
    EXPECT_TRUE(task.window->changedPhotos().contains(task.photoPath(QStringLiteral("大.png"))));
}

TEST(ListDataEditWindow, ListCommandsAndClosingWithAnEmptyNewRow)
{
    WindowTask task;
    task.open();
    TfrmListDataEdit& w = *task.window;
    task.prompts.inputAnswers = {QStringLiteral("嘉宾")};
    // The new list becomes the current row. Deleting it takes one yes and leaves group 1 as the
    // current group.
    w.tbNewGroupClick();
    EXPECT_EQ(w.gridGroups->rowCount(), 2);
    EXPECT_EQ(w.gridGroups->item(w.gridGroups->currentRow(), 0)->text(), QStringLiteral("嘉宾"));
    task.prompts.yesNoAnswers = {true};
    w.tbDeleteGroupClick();
    EXPECT_EQ(w.gridGroups->rowCount(), 1);
    EXPECT_EQ(w.currentGroupId(), 1);

    w.tbAppendClick();
    EXPECT_EQ(w.records().rowCount(), 1);
    task.prompts.calls.clear();
    // Closing while the appended row is still empty is refused with a prompt, and the window stays
    // open. reject behaves the same and adds a second prompt.
    EXPECT_FALSE(w.close());
    EXPECT_EQ(task.prompts.calls, QStringList{"InfoBox:抽奖号码或姓名不能为空！"});
    EXPECT_TRUE(w.isVisible());
    w.reject();   // Escape keeps the same rule
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(task.prompts.calls.size(), 2);
    // Once the first column holds a number, the row is saved on close with a null memo and a null
    // picture.
    w.records().setData(w.records().index(0, 0), QStringLiteral("N1"), Qt::EditRole);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(task.rows(1), QStringList{"N1|<null>|<null>"});
}

TEST(ListDataEditWindow, RowIndicatorFitsTheLastRowNumber)
{
    WindowTask task;
    {
        // The inserts share one transaction, which is committed before the window opens.
        Transaction t = task.db().transaction();
        for (int i = 0; i < 100000; ++i)
            task.addUser(1, QString::number(i));
        t.commit();
    }
    task.open();
    QFont bold = task.window->gridUsers->verticalHeader()->font();
    bold.setBold(true);
    // The row header must be at least as wide as the widest row number, six digits, drawn in bold.
    EXPECT_GE(task.window->gridUsers->verticalHeader()->width(),
              QFontMetrics(bold).horizontalAdvance(QStringLiteral("100000")));
    EXPECT_EQ(task.window->statusText(), QStringLiteral("当前第1条/共100000条记录"));
}
