/*
 * Tests the text editor dialog, which lists scene variable tokens beside a plain-text memo and
 * appends the chosen token to the text. The list, the insert button BitBtn1 and the memo Memo1 are
 * driven directly. editText is driven through onNextModal, which acts on the dialog once it is
 * shown modally and then closes it with OK or Cancel. Text goes in with SetLines or SetText and
 * comes out with Lines or Text.
 */
#include "EditorsTestSupport.h"

#include "editors/StringsEditorDlg.h"
#include "editors/TextVariables.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Finds the row whose first column equals token exactly, giving nullptr when no row matches so
// callers can assert on it.
QTreeWidgetItem* variableRow(TfrmStringsEditorDlg& dialog, const QString& token)
{
    const auto found = dialog.ListView1->findItems(token, Qt::MatchExactly, 0);
    return found.isEmpty() ? nullptr : found.first();
}

} // namespace

TEST(StringsEditorDlg, ListsTheTenSceneVariablesInOrder)
{
    TfrmStringsEditorDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("文本编辑器"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    const QList<QPair<QString, QString>> expected = {
        {QStringLiteral("{主标题}"), QStringLiteral("显示主标题文字内容")},
        {QStringLiteral("{副标题}"), QStringLiteral("显示副标题文字内容")},
        {QStringLiteral("{中奖名单}"), QStringLiteral("显示当前已抽取奖项的中奖名单(横向排列)")},
        {QStringLiteral("{中奖名单2}"), QStringLiteral("显示当前已抽取奖项的中奖名单(分行排列)")},
        {QStringLiteral("{奖项名称}"), QStringLiteral("显示当前抽取奖项的名称")},
        {QStringLiteral("{奖品名称}"), QStringLiteral("显示当前奖项的奖品名称")},
        {QStringLiteral("{中奖名额}"), QStringLiteral("显示当前奖项的中奖名额")},
        {QStringLiteral("{本轮抽取名额}"), QStringLiteral("显示当前奖项的本轮抽取名额")},
        {QStringLiteral("{已抽名额}"), QStringLiteral("显示当前奖项的已抽取名额")},
        {QStringLiteral("{剩余名额}"), QStringLiteral("显示当前奖项的剩余名额")},
    };
    // Order matters: other tests pick tokens by row index, such as 9 for the last one.
    ASSERT_EQ(dialog.ListView1->topLevelItemCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(dialog.ListView1->topLevelItem(i)->text(0), expected[i].first) << i;
        EXPECT_EQ(dialog.ListView1->topLevelItem(i)->text(1), expected[i].second) << i;
    }
    EXPECT_EQ(dialog.ListView1->headerItem()->text(0), QStringLiteral("变量名"));
    EXPECT_EQ(dialog.ListView1->headerItem()->text(1), QStringLiteral("变量说明"));
    EXPECT_FALSE(dialog.BitBtn1->isEnabled()) << "nothing selected before the dialog shows";
}

TEST(StringsEditorDlg, ShowingSelectsTheWholeTextAndTheFirstVariable)
{
    TfrmStringsEditorDlg dialog;
    dialog.SetLines({QStringLiteral("欢迎"), QStringLiteral("{主标题}")});
    dialog.show();
    // QTextCursor::selectedText separates lines with U+2029 rather than a newline, so the two
    // lines read back joined by it.
    EXPECT_EQ(dialog.Memo1->textCursor().selectedText(), QStringLiteral("欢迎\u2029{主标题}"));
    EXPECT_EQ(dialog.ListView1->currentItem(), dialog.ListView1->topLevelItem(0));
    EXPECT_TRUE(dialog.BitBtn1->isEnabled());

    dialog.ListView1->clearSelection();
    EXPECT_FALSE(dialog.BitBtn1->isEnabled()) << "the insert button follows the selection";
    dialog.ListView1->topLevelItem(3)->setSelected(true);
    EXPECT_TRUE(dialog.BitBtn1->isEnabled());
    // Selecting and clearing rows leaves the text itself unchanged.
    EXPECT_EQ(dialog.Lines(), (QStringList{QStringLiteral("欢迎"), QStringLiteral("{主标题}")}));
}

// Wherever the caret stands (or whatever is selected), a variable goes to the end.
TEST(StringsEditorDlg, AVariableIsAppendedAtTheEndWhateverTheCaret)
{
    // Each case places the caret or a selection in the seven-character text before inserting. "1,
    // 4" selects across the line break, yet the selected text must survive and the token must land
    // after the last character.
    struct Case {
        const char* name;
        int caret;          // caret position before the insertion
        int selectionEnd;   // -1: no selection
        bool doubleClick;
    };
    const Case cases[] = {
        {"caret in the middle", 3, -1, false},
        {"caret at the start", 0, -1, false},
        {"a selection in the middle", 1, 4, false},
        {"double click, caret in the middle", 2, -1, true},
    };
    for (const Case& c : cases) {
        TfrmStringsEditorDlg dialog;
        dialog.SetText(QStringLiteral("第一行\n第二行"));
        dialog.show();
        QTextCursor cursor = dialog.Memo1->textCursor();
        cursor.setPosition(c.caret);
        if (c.selectionEnd >= 0)
            cursor.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
        dialog.Memo1->setTextCursor(cursor);
        QTreeWidgetItem* row = variableRow(dialog, QStringLiteral("{奖项名称}"));
        ASSERT_NE(row, nullptr);
        // Making the row current before the click or double click means both insertion paths start
        // from the same list state.
        dialog.ListView1->setCurrentItem(row);
        if (c.doubleClick)
            emit dialog.ListView1->itemDoubleClicked(row, 0);
        else
            dialog.BitBtn1->click();
        EXPECT_EQ(dialog.Text(), QStringLiteral("第一行\n第二行{奖项名称}")) << c.name;
        // Both insertion paths hand focus back to the memo.
        EXPECT_EQ(dialog.focusWidget(), dialog.Memo1) << c.name;
    }
}

TEST(StringsEditorDlg, EditTextTakesTheTextOnOkOnly)
{
    QString text = QStringLiteral("抽奖");
    onNextModal([](QWidget* modal) {
        auto* dialog = qobject_cast<TfrmStringsEditorDlg*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("标签文字"));
        // Row 9 is the last of the ten tokens, so OK returns the old text with that token
        // appended.
        dialog->ListView1->setCurrentItem(dialog->ListView1->topLevelItem(9));
        dialog->BitBtn1->click();
        dialog->btnOk->click();
    });
    // editText returns true only when the dialog is closed with OK, and only then writes the
    // dialog's text into text. The third argument becomes the window title.
    ASSERT_TRUE(editText(nullptr, text, QStringLiteral("标签文字")));
    EXPECT_EQ(text, QStringLiteral("抽奖{剩余名额}"));

    onNextModal([](QWidget* modal) {
        auto* dialog = static_cast<TfrmStringsEditorDlg*>(modal);
        // With no title given, the dialog keeps its default title.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("文本编辑器"));
        dialog->SetText(QStringLiteral("changed"));
        dialog->btnCancel->click();
    });
    EXPECT_FALSE(editText(nullptr, text));
    EXPECT_EQ(text, QStringLiteral("抽奖{剩余名额}")) << "Cancel keeps the caller's text";
}
