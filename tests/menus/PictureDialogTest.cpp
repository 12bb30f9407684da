/*
 * Tests for the shared open and save picture dialogs and for the filter-string parser behind them.
 * Each dialog test queues a step with whileOpen and then calls Execute, so the step runs inside
 * the dialog's modal loop and ends it with accept or reject. The test then checks Execute's result
 * and the dialog's FileName, Files and FilterIndex. The fixture writes a 640x480 blue a.png and a
 * 32x32 red b.png into a temporary folder. Its ScriptedPrompts answers overwrite questions from a
 * queued list and records each question asked.
 */
#include "menus/GDIDlgs.h"

#include "MenusTestSupport.h"

#include "menus/PicturePreview.h"
#include "menus/SilentPaintPanel.h"
#include "platform/Prompts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `step` on the dialog once its modal loop is running.
void whileOpen(QFileDialog& dialog, std::function<void()> step)
{
    // A zero-delay timer fires only once an event loop runs, which for a modal dialog is inside
    // Execute. Using the dialog as the context object means the step is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, std::move(step));
}

TEST(DialogFilter, ReadsDescriptionAndPatternPairs)
{
    // The text alternates description and pattern halves separated by '|'. The trailing "dangling"
    // has no pattern half, so only three filters result.
    const QList<FileFilter> filters = ParseFileFilter(
        "Excel/Access/文本文件(*.xls;*.txt;*.xlsx;*.mdb)|*.xls;*.xlsx;*.txt;*.mdb|Excel文件(*.xls;*.xlsx)|*.xls;*.xlsx|"
        "全部|*.*|dangling");
    ASSERT_EQ(filters.size(), 3);
    // Patterns are split on ';' and kept in the order of the pattern half, not the order shown in
    // the description's parentheses.
    EXPECT_EQ(filters[0], (FileFilter{"Excel/Access/文本文件(*.xls;*.txt;*.xlsx;*.mdb)", {"*.xls", "*.xlsx", "*.txt", "*.mdb"}}));
    // Qt reads the last parentheses as the patterns, separated by blanks.
    EXPECT_EQ(filters[0].nameFilter(), "Excel/Access/文本文件(*.xls *.xlsx *.txt *.mdb)");
    EXPECT_EQ(filters[1].nameFilter(), "Excel文件(*.xls *.xlsx)");
    // The catch-all pattern '*.*' becomes Qt's '*'.
    EXPECT_EQ(filters[2].nameFilter(), "全部(*)");
    // The extension comes from the first pattern. The catch-all has none, so it yields an empty
    // string.
    EXPECT_EQ(filters[0].extension(), "xls");
    EXPECT_EQ(filters[2].extension(), "");
    // An empty string gives no filters rather than one empty entry.
    EXPECT_TRUE(ParseFileFilter("").isEmpty());
}

TEST(PictureDialogs, TheSharedDialogsCarryTheProgramsFilters)
{
    // The save dialog is handed the prompts because it may ask before overwriting. The open dialog
    // takes none.
    ScriptedPrompts prompts;
    const auto open = CreateOpenPictureDialog();
    const auto save = CreateSavePictureDialog(prompts);

    EXPECT_EQ(open->Filter(),
              "所有图片格式|*.png;*.jpg;*.gif;*.bmp;*.tif;*.emf;*.wmf;*.ico|PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|"
              "BMP文件(*.bmp)|*.bmp|GIF文件(*.gif)|*.gif|TIF文件(*.tif)|*.tif|EMF文件(*.emf)|*.emf|WMF文件(*.wmf)|*.wmf|"
              "Icon文件(*.ico)|*.ico");
    EXPECT_EQ(save->Filter(),
              "PNG文件(*.png)|*.png|JPG文件(*.jpg)|*.jpg|BMP文件(*.bmp)|*.bmp|GIF文件(*.gif)|*.gif|TIF文件(*.tif)|*.tif");
    EXPECT_EQ(open->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(save->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_TRUE(save->OverwritePrompt());

    // What the operator picks from.
    whileOpen(*open, [&] { open->reject(); });
    // Rejecting at once makes Execute return false. The name filters and title checked next are
    // those of the dialog as it was shown.
    EXPECT_FALSE(open->Execute());
    EXPECT_EQ(open->nameFilters(),
              QStringList({"所有图片格式(*.png *.jpg *.gif *.bmp *.tif *.emf *.wmf *.ico)", "PNG文件(*.png)", "JPG文件(*.jpg)",
                           "BMP文件(*.bmp)", "GIF文件(*.gif)", "TIF文件(*.tif)", "EMF文件(*.emf)", "WMF文件(*.wmf)",
                           "Icon文件(*.ico)"}));
    EXPECT_EQ(open->windowTitle(), "打开");
    whileOpen(*save, [&] { save->reject(); });
    EXPECT_FALSE(save->Execute());
    EXPECT_EQ(save->nameFilters(),
              QStringList({"PNG文件(*.png)", "JPG文件(*.jpg)", "BMP文件(*.bmp)", "GIF文件(*.gif)", "TIF文件(*.tif)"}));
    EXPECT_EQ(save->windowTitle(), "另存为");
}

TEST(PictureDialogs, WithoutAFilterEveryReadableFormatIsOffered)
{
    // Built with no filter set, the dialog makes its own list: a combined entry first, then at
    // least four more.
    TAOpenPictureDialog dialog;
    const QList<FileFilter> filters = dialog.Filters();
    ASSERT_GE(filters.size(), 5);
    EXPECT_EQ(filters[0].description, "所有图片格式");
    for (const char* pattern : {"*.png", "*.jpg", "*.bmp", "*.gif"})
        EXPECT_TRUE(filters[0].patterns.contains(pattern)) << pattern;
}

class PictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(writePicture(path("a.png"), {640, 480}, Qt::blue));
        ASSERT_TRUE(writePicture(path("b.png"), {32, 32}, Qt::red));
    }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The label under the preview is where the picture's pixel size appears.
    static QString previewLabel(const TAOpenPictureDialog& dialog) { return dialog.Preview()->PictureLabel()->text(); }

    QTemporaryDir m_dir;
    ScriptedPrompts m_prompts;
};

TEST_F(PictureDialogTest, OpenReturnsTheChosenFileAndPreviewsItWhileOpen)
{
    const auto dialog = CreateOpenPictureDialog();
    dialog->SetFileName(path("a.png"));
    // Filter indexes start at 1, so 2 is the PNG entry. The index must come back unchanged after
    // the dialog closes.
    dialog->SetFilterIndex(2);
    QString labelWhileOpen;
    whileOpen(*dialog, [&] {
        // This is read inside the modal loop, so it shows that the preview already followed the
        // preset file before any click.
        labelWhileOpen = previewLabel(*dialog);
        dialog->accept();
    });

    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(labelWhileOpen, " (640x480)");
    EXPECT_EQ(dialog->FileName(), path("a.png"));
    EXPECT_EQ(dialog->Files(), QStringList{path("a.png")});
    EXPECT_EQ(dialog->FilterIndex(), 2);
}

TEST_F(PictureDialogTest, CancelReturnsFalseAndKeepsThePresetName)
{
    const auto dialog = CreateOpenPictureDialog();
    dialog->SetFileName(path("a.png"));
    // Reject leaves FileName at the preset value instead of clearing it.
    whileOpen(*dialog, [&] { dialog->reject(); });
    EXPECT_FALSE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), path("a.png"));
}

TEST_F(PictureDialogTest, PreviewFollowsTheCurrentFileAndStartsEmptyOnEveryShow)
{
    const auto dialog = CreateOpenPictureDialog();
    dialog->show();
    // Emitting the dialog's own signal by hand drives the preview without going through the file
    // list. A folder path clears the preview back to the empty caption.
    emit dialog->currentChanged(path("a.png"));
    EXPECT_EQ(previewLabel(*dialog), " (640x480)");
    emit dialog->currentChanged(m_dir.path());
    EXPECT_EQ(previewLabel(*dialog), "");
    EXPECT_EQ(dialog->Preview()->PaintPanel()->Caption(), "(无)");

    emit dialog->currentChanged(path("b.png"));
    // b.png was previewed last. Hiding and showing again must clear it, so a reopened dialog
    // starts empty.
    dialog->hide();
    dialog->show();
    EXPECT_EQ(previewLabel(*dialog), "");
    EXPECT_EQ(dialog->Preview()->PaintPanel()->Caption(), "(无)");
}

TEST_F(PictureDialogTest, MultipleSelectionReturnsEveryFile)
{
    const auto dialog = CreateOpenPictureDialog();
    dialog->SetAllowMultiSelect(true);
    dialog->SetInitialDir(m_dir.path());
    whileOpen(*dialog, [&] {
        // Quoted names separated by a blank, typed into the dialog's file-name edit, select
        // several files from the initial folder.
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText("\"a.png\" \"b.png\"");
        dialog->accept();
    });
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->Files(), QStringList({path("a.png"), path("b.png")}));
    // FileName gives the first of the chosen files.
    EXPECT_EQ(dialog->FileName(), path("a.png"));
}

TEST_F(PictureDialogTest, SavingOverAnExistingFileAsksFirstAndStaysOpenOnNo)
{
    const auto dialog = CreateSavePictureDialog(m_prompts);
    dialog->SetFileName(path("b.png"));
    // The first question is answered No, the second Yes.
    m_prompts.yesNoAnswers = {false, true};
    bool openAfterNo = false;
    whileOpen(*dialog, [&] {
        dialog->accept();
        // After the No, accept must leave the dialog open. The second accept asks again, and the
        // Yes closes it.
        openAfterNo = dialog->isVisible();
        dialog->accept();
    });

    ASSERT_TRUE(dialog->Execute());
    EXPECT_TRUE(openAfterNo);
    // The question names only the file, not its folder, and is asked once for each accept.
    EXPECT_EQ(m_prompts.calls, QStringList({"AskYesNo:b.png 已存在。\n要替换它吗？", "AskYesNo:b.png 已存在。\n要替换它吗？"}));
    EXPECT_EQ(dialog->FileName(), path("b.png"));
}

TEST_F(PictureDialogTest, SavingANewFileOrWithoutThePromptAsksNothing)
{
    const auto dialog = CreateSavePictureDialog(m_prompts);
    dialog->SetFileName(path("new.png"));
    whileOpen(*dialog, [&] { dialog->accept(); });
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), path("new.png"));

    // The same dialog runs a second time. With the prompt off, even an existing file is accepted
    // without a question.
    dialog->SetOverwritePrompt(false);
    dialog->SetFileName(path("b.png"));
    whileOpen(*dialog, [&] { dialog->accept(); });
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), path("b.png"));
    EXPECT_TRUE(m_prompts.calls.isEmpty());
}

TEST_F(PictureDialogTest, ANameWithoutExtensionGetsTheChosenFiltersExtension)
{
    const auto dialog = CreateSavePictureDialog(m_prompts);
    // When no extension is typed, the chosen filter's extension is added. Stepping down to JPG
    // turns A001 into A001.jpg, and the 1-based index becomes 2.
    dialog->SetDefaultExt("png");
    dialog->SetFileName(path("A001"));
    whileOpen(*dialog, [&] {
        // The operator steps from "PNG文件(*.png)" down to "JPG文件(*.jpg)".
        QTest::keyClick(dialog->findChild<QComboBox*>("fileTypeCombo"), Qt::Key_Down);
        dialog->accept();
    });
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), path("A001.jpg"));
    EXPECT_EQ(dialog->FilterIndex(), 2);

    // An existing file reached through the added extension is asked about too.
    dialog->SetFileName(path("b"));
    // Index 1 is PNG, so "b" becomes b.png, the file SetUp wrote. The overwrite check uses that
    // completed name.
    dialog->SetFilterIndex(1);
    m_prompts.yesNoAnswers = {true};
    whileOpen(*dialog, [&] { dialog->accept(); });
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName(), path("b.png"));
    EXPECT_EQ(m_prompts.calls.size(), 1);
}

} // namespace
