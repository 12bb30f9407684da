/*
 * Tests the shortcut list helpers and the editor dialog that builds the list. The helpers cover
 * the fixed table of 48 shortcut names with their values, and the round trip between saved
 * "caption=shortcut" lines and rows. The editor tests cover adding, deleting, clearing, reordering
 * and closing with OK. The editor is driven through its public widgets and click handlers.
 * Scripted prompts and file dialogs record each call as "Kind:text", so a test can compare the
 * exact messages and their order. The fixture creates a real empty music file so that the
 * file-exists check passes, and it gives the editor two template names so the template combo has
 * entries to pick.
 */
#include "PlayerTestSupport.h"

#include "platform/Prompts.h"
#include "player/ShortcutApplicEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using ShortcutApplicList::Row;

TEST(ShortcutApplicList, TheFortyEightKeysInOfferOrder)
{
    // Names and values are parallel lists: the name at index i goes with the value at the same
    // index.
    const QStringList& names = ShortcutApplicList::shortcutNames();
    const QList<int>& values = ShortcutApplicList::shortcutValues();
    ASSERT_EQ(names.size(), 48);
    ASSERT_EQ(values.size(), 48);
    // The probes check the first and last entry of each group of twelve: plain, Ctrl, Shift, then
    // Shift+Ctrl. Within a group the value rises by one per key, so index 11 is 0x70 + 11 = 0x7B.
    // The Shift+Ctrl values are the Ctrl and Shift group values added, less the common low part.
    const std::tuple<int, const char*, int> probes[] = {
        {0, "F1", 0x70},           {11, "F12", 0x7B},          {12, "Ctrl+F1", 0x4070},
        {23, "Ctrl+F12", 0x407B},  {24, "Shift+F1", 0x2070},   {35, "Shift+F12", 0x207B},
        {36, "Shift+Ctrl+F1", 0x6070}, {47, "Shift+Ctrl+F12", 0x607B},
    };
    for (const auto& [index, name, value] : probes) {
        EXPECT_EQ(names[index], QString::fromLatin1(name));
        EXPECT_EQ(values[index], value) << name;
    }
}

TEST(ShortcutApplicList, LinesBecomeRowsWithTheirIconsAndBack)
{
    // A saved line, the row it must split into, and the icon index its caption must give.
    struct Case {
        const char* line;
        Row row;
        int icon;
    };
    // The fourth case has an '=' inside the path, and its expected row keeps "/p/a=b.jpg" whole,
    // so only the last '=' separates caption from shortcut. The looping-music case must give icon
    // 3, not 2, even though it contains the plain-music prefix text. A caption with no known
    // prefix gives -1.
    const Case cases[] = {
        {"循环播放音乐:D:\\a.mp3=Shift+F2", {QStringLiteral("循环播放音乐:D:\\a.mp3"), QStringLiteral("Shift+F2")}, 3},
        {"播放音乐:D:\\a.mp3=F2", {QStringLiteral("播放音乐:D:\\a.mp3"), QStringLiteral("F2")}, 2},
        {"更换模板:模板样式02=F5", {QStringLiteral("更换模板:模板样式02"), QStringLiteral("F5")}, 0},
        {"更换背景:/p/a=b.jpg=Ctrl+F6", {QStringLiteral("更换背景:/p/a=b.jpg"), QStringLiteral("Ctrl+F6")}, 1},
        {"打开文件:/docs/rules.pdf=Shift+Ctrl+F12", {QStringLiteral("打开文件:/docs/rules.pdf"), QStringLiteral("Shift+Ctrl+F12")}, 4},
        {"something else=F1", {QStringLiteral("something else"), QStringLiteral("F1")}, -1},
    };
    QStringList lines;
    for (const Case& c : cases)
        lines << QString::fromUtf8(c.line);
    const QList<Row> rows = ShortcutApplicList::rowsFromLines(lines);
    ASSERT_EQ(rows.size(), int(std::size(cases)));
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i], cases[i].row) << cases[i].line;
        EXPECT_EQ(ShortcutApplicList::iconOf(rows[i].caption), cases[i].icon) << cases[i].line;
    }
    // Writing the rows back gives exactly the original lines, so parsing loses nothing, not even
    // the '=' inside a path.
    EXPECT_EQ(ShortcutApplicList::linesFromRows(rows), lines);
    // A row with an empty caption is dropped even when a valid row follows it.
    EXPECT_EQ(ShortcutApplicList::linesFromRows({{QString(), QStringLiteral("F3")}, rows[0]}), QStringList{lines[0]})
        << "a row without caption is left out";
}

class EditorTest : public ::testing::Test {
protected:
    // The editor is the last member declared, so the prompts and files it is given are already
    // constructed when it takes them.
    EditorTest() : editor(prompts, files)
    {
        music = folder.filePath(QStringLiteral("song.mp3"));
        // Opening for writing creates an empty file. The QFile closes when the constructor ends,
        // so later existence checks find it.
        QFile file(music);
        file.open(QIODevice::WriteOnly);
        editor.SetTemplateNames({QStringLiteral("模板样式01"), QStringLiteral("模板样式02")});
    }
    // Fills the fields as the operator would and presses "加入".
    void add(int type, const QString& argument, const QString& shortcut, bool loop = false)
    {
        // The kind is set first because it decides which argument field the editor reads and
        // shows.
        editor.cbApplicType->setCurrentIndex(type);
        // findText returns -1 for an empty or unknown template name, which leaves no template
        // selected. This is how the cases with an empty argument reach the "choose a template"
        // message.
        if (type == 0)
            editor.cbApplicName->setCurrentIndex(editor.cbApplicName->findText(argument));
        else
            editor.Edit1->setText(argument);
        editor.CheckBox1->setChecked(loop);
        // An empty shortcut likewise finds no entry and leaves the combo at -1, meaning no
        // shortcut chosen.
        editor.cbShortcut->setCurrentIndex(editor.cbShortcut->findText(shortcut));
        // BitBtn1Click is the handler of the "加入" button.
        editor.BitBtn1Click();
    }

    QTemporaryDir folder;
    QString music;
    ScriptedPrompts prompts;
    ScriptedFiles files;
    TfrmShortcutApplicEdit editor;
};

TEST_F(EditorTest, TheChecksOfAddingInTheirOrder)
{
    editor.FormShow();
    struct Case {
        int type;
        QString argument;
        QString shortcut;
        QString message;
    };
    const QString missing = folder.filePath(QStringLiteral("gone.mp3"));
    // The cases share one editor and run in order. The first add takes Ctrl+F3, so the second is
    // refused as a duplicate. The third shows that the duplicate check comes before the
    // empty-template check.
    const Case cases[] = {
        {2, music, QStringLiteral("Ctrl+F3"), QString()},
        {2, music, QStringLiteral("Ctrl+F3"), QStringLiteral("InfoBox:快捷键\"Ctrl+F3\"已被使用，请选用其它快捷键！")},
        // The used shortcut is named before any other fault.
        {0, QString(), QStringLiteral("Ctrl+F3"), QStringLiteral("InfoBox:快捷键\"Ctrl+F3\"已被使用，请选用其它快捷键！")},
        {0, QString(), QStringLiteral("F1"), QStringLiteral("InfoBox:请选择场景模板！")},
        {1, QString(), QStringLiteral("F1"), QStringLiteral("InfoBox:请选择图片文件！")},
        {2, QString(), QStringLiteral("F1"), QStringLiteral("InfoBox:请选择音乐文件！")},
        {3, QString(), QStringLiteral("F1"), QStringLiteral("InfoBox:请选择文件名！")},
        {3, missing, QStringLiteral("F1"), QStringLiteral("InfoBox:文件\"%1\"不存在！").arg(missing)},
        {3, music, QString(), QStringLiteral("InfoBox:请选择快捷键！")},
        {0, QStringLiteral("模板样式02"), QString(), QStringLiteral("InfoBox:请选择快捷键！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Calls are cleared per case so each case sees only its own message.
        prompts.calls.clear();
        const int before = editor.ListView1->topLevelItemCount();
        add(c.type, c.argument, c.shortcut);
        // An empty expected message means the add must succeed silently and grow the list by one.
        if (c.message.isEmpty()) {
            EXPECT_TRUE(prompts.calls.isEmpty());
            EXPECT_EQ(editor.ListView1->topLevelItemCount(), before + 1);
        } else {
            EXPECT_EQ(prompts.calls, QStringList{c.message});
            EXPECT_EQ(editor.ListView1->topLevelItemCount(), before) << "nothing added";
        }
    }
}

TEST_F(EditorTest, AddedRowsTakeTheKindsPrefixAndIconAndTheFieldsClear)
{
    editor.FormShow();
    // The adds follow the kind order and the loop add comes right after plain music. Row i is
    // therefore expected to carry ImageList1[i]: template 0, background 1, music 2, looping music
    // 3, open file 4.
    add(0, QStringLiteral("模板样式02"), QStringLiteral("F5"));
    add(1, music, QStringLiteral("F6"));
    add(2, music, QStringLiteral("F7"));
    add(2, music, QStringLiteral("Shift+F7"), true);
    add(3, music, QStringLiteral("Shift+Ctrl+F8"));
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join(QLatin1Char('\n')).toStdString();
    const QList<Row> expected{
        {QStringLiteral("更换模板:模板样式02"), QStringLiteral("F5")},
        {QStringLiteral("更换背景:") + music, QStringLiteral("F6")},
        {QStringLiteral("播放音乐:") + music, QStringLiteral("F7")},
        {QStringLiteral("循环播放音乐:") + music, QStringLiteral("Shift+F7")},
        {QStringLiteral("打开文件:") + music, QStringLiteral("Shift+Ctrl+F8")},
    };
    EXPECT_EQ(editor.Rows(), expected);
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(editor.ListView1->topLevelItem(i)->icon(0).cacheKey(), editor.ImageList1[i].cacheKey()) << i;
    // The row just added becomes the current item.
    EXPECT_EQ(editor.ListView1->currentItem(), editor.ListView1->topLevelItem(4));
    // After a successful add, the shortcut, template and path fields are reset, ready for the next
    // entry.
    EXPECT_EQ(editor.cbShortcut->currentIndex(), -1);
    EXPECT_EQ(editor.cbApplicName->currentIndex(), -1);
    EXPECT_TRUE(editor.Edit1->text().isEmpty());
}

TEST_F(EditorTest, TheKindShowsItsFieldsAndItsBrowseDialog)
{
    editor.FormShow();
    // FormShow with no kind chosen selects the first kind.
    EXPECT_EQ(editor.cbApplicType->currentIndex(), 0) << "no kind chosen: the first";
    struct Case {
        int type;
        const char* label;
        bool templates, path, loop;
        const char* dialog;
    };
    // Only the music kind shows the loop box. The template kind has no browse dialog, so its
    // dialog entry is null and the button is not clicked.
    const Case cases[] = {
        {0, "场景模板：", true, false, false, nullptr},
        {1, "图片文件：", false, true, false, "picture"},
        {2, "音乐文件：", false, true, true, "file:音频文件(*.mp3;*.wav;*.ogg;*.mod)|*.mp3;*.wav;*.ogg;*.mod"},
        {3, "文件名：", false, true, false, "file:*.*"},
    };
    // isVisible is true only for widgets in a shown window, so the dialog is shown for the
    // visibility checks.
    editor.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        editor.cbApplicType->setCurrentIndex(c.type);
        EXPECT_EQ(editor.Label3->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(editor.cbApplicName->isVisible(), c.templates);
        EXPECT_EQ(editor.Edit1->isVisible(), c.path);
        EXPECT_EQ(editor.SpeedButton1->isVisible(), c.path);
        EXPECT_EQ(editor.CheckBox1->isVisible(), c.loop);
        if (c.dialog) {
            files.calls.clear();
            // The queued answer is what the scripted file dialog returns, and the editor copies it
            // into the path field.
            files.answers << music;
            editor.SpeedButton1Click();
            // The recorded call names the dialog kind, and for files its filter, e.g. "file:*.*"
            // for the open-file kind.
            EXPECT_EQ(files.calls, QStringList{QString::fromUtf8(c.dialog)});
            EXPECT_EQ(editor.Edit1->text(), music);
        }
    }
    editor.hide();
}

TEST_F(EditorTest, LinesLoadDeleteAndClearAskFirst)
{
    // SetLines loads rows without any prompt, giving each row the icon of its caption's prefix.
    editor.SetLines({QStringLiteral("循环播放音乐:D:\\a.mp3=Shift+F2"), QStringLiteral("更换模板:T=F1"),
                     QStringLiteral("打开文件:/x.pdf=F3")});
    ASSERT_EQ(editor.ListView1->topLevelItemCount(), 3);
    EXPECT_EQ(editor.ListView1->topLevelItem(0)->text(0), QStringLiteral("循环播放音乐:D:\\a.mp3"));
    EXPECT_EQ(editor.ListView1->topLevelItem(0)->text(1), QStringLiteral("Shift+F2"));
    EXPECT_EQ(editor.ListView1->topLevelItem(0)->icon(0).cacheKey(), editor.ImageList1[3].cacheKey());

    // No row is current yet, so delete only shows a message and asks nothing.
    editor.BitBtn2Click();
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:请选择所要删除行！")});

    editor.ListView1->setCurrentItem(editor.ListView1->topLevelItem(1));
    prompts.calls.clear();
    // Answers are used in order: the first delete gets no, the second gets yes.
    prompts.yesNoAnswers = {false, true};
    editor.BitBtn2Click();
    EXPECT_EQ(editor.ListView1->topLevelItemCount(), 3) << "answered no";
    editor.BitBtn2Click();
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("AskYesNo:确定删除当前记录？"),
                                          QStringLiteral("AskYesNo:确定删除当前记录？")}));
    EXPECT_EQ(editor.Lines(), (QStringList{QStringLiteral("循环播放音乐:D:\\a.mp3=Shift+F2"),
                                           QStringLiteral("打开文件:/x.pdf=F3")}));

    prompts.calls.clear();
    prompts.yesNoAnswers = {false, true};
    // Clear asks the same way: the first clear is refused, the second removes every row.
    editor.BitBtn3Click();
    EXPECT_EQ(editor.ListView1->topLevelItemCount(), 2);
    editor.BitBtn3Click();
    EXPECT_EQ(editor.ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(prompts.calls.value(0), QStringLiteral("AskYesNo:确定清除所有快捷应用？"));
}

TEST_F(EditorTest, DraggingARowOntoAnotherMovesIt)
{
    editor.SetLines({QStringLiteral("更换模板:A=F1"), QStringLiteral("更换模板:B=F2"),
                     QStringLiteral("更换模板:C=F3"), QStringLiteral("更换模板:D=F4")});
    // rowDropped(from, to) moves the row at from to position to: A,B,C,D with 3→0 gives D,A,B,C.
    emit editor.ListView1->rowDropped(3, 0);  // the last onto the first
    EXPECT_EQ(editor.Lines(), (QStringList{QStringLiteral("更换模板:D=F4"), QStringLiteral("更换模板:A=F1"),
                                           QStringLiteral("更换模板:B=F2"), QStringLiteral("更换模板:C=F3")}));
    // From D,A,B,C, moving index 0 to index 2 gives A,B,D,C.
    emit editor.ListView1->rowDropped(0, 2);
    EXPECT_EQ(editor.Lines(), (QStringList{QStringLiteral("更换模板:A=F1"), QStringLiteral("更换模板:B=F2"),
                                           QStringLiteral("更换模板:D=F4"), QStringLiteral("更换模板:C=F3")}));
    emit editor.ListView1->rowDropped(1, 1);  // onto itself: nothing
    EXPECT_EQ(editor.ListView1->topLevelItem(1)->text(0), QStringLiteral("更换模板:B"));
}

TEST_F(EditorTest, OkWithAnEntryNotAddedAsksBeforeDroppingIt)
{
    editor.FormShow();
    editor.btOKClick();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.calls.isEmpty());

    // The result is reset so the next OK has to set Accepted itself.
    editor.setResult(QDialog::Rejected);
    editor.cbApplicType->setCurrentIndex(2);
    editor.Edit1->setText(music);
    // Fields are filled but not added, so OK asks first. With no queued answer the scripted prompt
    // answers no, as the Rejected result shows.
    editor.btOKClick();
    EXPECT_EQ(editor.result(), QDialog::Rejected) << "answered no";
    prompts.yesNoAnswers = {true};
    editor.btOKClick();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.calls.value(0),
              QStringLiteral("AskYesNo:当前快捷应用设置尚未加入列表中(请按\"加入\"按钮)，是否确定退出？"));
    EXPECT_TRUE(editor.Lines().isEmpty()) << "the entry not added is dropped";
}

}  // namespace
