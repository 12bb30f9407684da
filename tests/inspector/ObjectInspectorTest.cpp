/*
 * Drives the object inspector window over a small designed form. A panel holds a system title, a
 * captioned label, a picture and a label with no caption, selected through a design hook with an
 * undo stack and scripted prompts. Tests select elements through the hook, call showFor or reload,
 * and then read the grid's rows, captions and display values or type into its in-place editor.
 * They check the element list, which properties show for a selection, how words become values,
 * that dialogs go through PropertyDialogs, and that clearing, closing or deleting drops elements
 * from the grid.
 */
#include "inspector/ObjectInspector.h"
#include "inspector/DFPropertyInspector.h"
#include "inspector/DFPropertyInspectorItem.h"
#include "inspector/DFPropsPageInplaceEdit.h"
#include "designer/DesignerHook.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/ScenePanel.h"
#include "platform/Prompts.h"
#include "propedit/PropertyDialogs.h"
#include "graphics/GDIEffect.h"
#include "graphics/TFont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A designer stand-in: a scene panel with a system title, a custom label, a custom
// picture and an unnamed custom label, under a design controller.
class ObjectInspectorTest : public ::testing::Test {
protected:
    // The elements are created and the form is shown before the hook begins design. The window is
    // built last, over the hook, the panel and a list holding the title, which the element list
    // marks as system.
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->resize(800, 600);
        panel = new TPanel(form.get());
        panel->setGeometry(0, 0, 800, 600);
        title = new TALabel(panel);
        title->SetName(QStringLiteral("PrizeTitle"));
        title->SetCName(QStringLiteral("奖项名称"));
        title->SetCaption(QStringLiteral("一等奖"));
        label = new TALabel(panel);
        label->SetName(QStringLiteral("Label1"));
        label->SetCName(QStringLiteral("文字"));
        label->SetCaption(QStringLiteral("新年快乐"));
        label->setGeometry(100, 100, 120, 40);
        picture = new TAImage(panel);
        picture->SetName(QStringLiteral("Image1"));
        picture->SetCName(QStringLiteral("图片"));
        // A path with no file behind it. The element list shows only its file name, logo.png.
        picture->SetPictureName(QStringLiteral("/nowhere/Pictures/logo.png"));
        picture->setGeometry(300, 100, 80, 80);
        // `empty` gets no caption, so the element list names it by its Name in parentheses.
        empty = new TALabel(panel);
        empty->SetName(QStringLiteral("Label2"));
        empty->SetCName(QStringLiteral("文字"));
        form->show();
        hook = std::make_unique<TDesignerHook>(form.get(), panel, &undo, &prompts);
        hook->BeginDesign();
        window = std::make_unique<TfrmObjectInspector>(hook.get(), panel, QList<QWidget*>{title},
                                                       form.get());
        window->SetPrompts(&prompts);
    }
    // Teardown runs in reverse order: the window first, then the hook, then the form, whose
    // children include the panel and the elements. This way neither the window nor the hook
    // outlives the widgets it points at.
    void TearDown() override
    {
        window.reset();
        hook.reset();
        form.reset();
    }
    TDFPropertyInspector* grid() const { return window->Grid(); }
    // The shown captions of the visible rows.
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < grid()->VisibleRowCount(); ++i)
            out << grid()->RowCaptionText(grid()->ItemAt(i));
        return out;
    }
    // Looks a row up by property path such as "Font.Style". A missing row records a test failure
    // and returns null.
    TDFPropertyInspectorItem* row(const QString& path) const
    {
        TDFPropertyInspectorItem* found = grid()->RowForPath(path);
        EXPECT_NE(found, nullptr) << path.toStdString();
        return found;
    }
    // Types `text` as a person would. The row is made current, the editor's text is selected so
    // the typing replaces the old value, the text is sent as a key press, and Return commits it.
    void type(const QString& path, const QString& text)
    {
        grid()->SetCurrentItem(row(path));
        TDFPropsPageInplaceEdit* editor = grid()->InplaceEditor();
        editor->selectAll();
        // A key event with Qt::Key_unknown carrying a text payload delivers the whole string at
        // once, instead of one click per character.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &typed);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    ScriptedPrompts prompts;
    QUndoStack undo;
    std::unique_ptr<QWidget> form;
    TPanel* panel = nullptr;
    TALabel* title = nullptr;
    TALabel* label = nullptr;
    TAImage* picture = nullptr;
    TALabel* empty = nullptr;
    std::unique_ptr<TDesignerHook> hook;
    std::unique_ptr<TfrmObjectInspector> window;
};

TEST_F(ObjectInspectorTest, WindowLayout)
{
    hook->SelectOnly(label);
    window->showFor();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("编辑元件属性"));
    EXPECT_EQ(window->minimumWidth(), 200);
    EXPECT_EQ(grid()->Splitter(), 130);
    EXPECT_FALSE(grid()->SortList());
    EXPECT_EQ(window->ComboBox1()->maxVisibleItems(), 15);
    // The element combo keeps its right edge 20 pixels from the window's right edge. This still
    // holds after a resize to 420 wide.
    EXPECT_EQ(window->ComboBox1()->geometry().right() + 1, window->width() - 20);
    window->resize(420, 500);
    EXPECT_EQ(window->ComboBox1()->geometry().right() + 1, 420 - 20);
}

TEST_F(ObjectInspectorTest, ElementListNamesSystemAndCustomElements)
{
    window->showFor();
    QStringList entries;
    for (int i = 0; i < window->ComboBox1()->count(); ++i)
        entries << window->ComboBox1()->itemText(i);
    // Each entry is a bracketed kind followed by the caption, the picture's file name, or the Name
    // in parentheses when the caption is empty. The order follows the order of creation.
    EXPECT_EQ(entries, QStringList({QStringLiteral("[系统]奖项名称"),
                                    QStringLiteral("[自定文字]新年快乐"),
                                    QStringLiteral("[自定图片]logo.png"),
                                    QStringLiteral("[自定文字](Label2)")}));
    // The grab handles of a selection are no elements.
    hook->SelectOnly(picture);
    // reload rebuilds the list. The count stays at 4, so the handles created by selecting the
    // picture never become entries.
    window->reload();
    EXPECT_EQ(window->ComboBox1()->count(), 4);
    EXPECT_EQ(window->Elements(), (QList<QWidget*>{title, label, picture, empty}));
}

TEST_F(ObjectInspectorTest, LabelShowsOnlyCaptionedPropertiesInChinese)
{
    hook->SelectOnly(label);
    window->showFor();
    // Index 1 is the label, following the order of creation.
    EXPECT_EQ(window->ComboBox1()->currentIndex(), 1);
    const QStringList shown = captions();
    for (const char* hidden : {"Name", "CName", "Cursor", "Hint", "Tag", "HelpType",
                               "HelpKeyword", "HelpContext"})
        EXPECT_FALSE(shown.contains(QString::fromLatin1(hidden))) << hidden;
    // The first five rows come in a fixed order rather than alphabetically, since SortList is off.
    EXPECT_EQ(shown.mid(0, 5), QStringList({"X坐标", "Y坐标", "宽度", "高度", "文字内容"}));
    for (const char* expected : {"设置字体格式", "设置字体特效", "文字水平对齐", "背景填充颜色",
                                 "自动大小", "是否可见", "指定可见条件", "是否锁定"})
        EXPECT_TRUE(shown.contains(QString::fromUtf8(expected))) << expected;
    // The font opens into its five captioned members; height and pitch stay hidden.
    TDFPropertyInspectorItem* font = row("Font");
    EXPECT_EQ(font->DisplayValue(), QStringLiteral("(双击设置字体)"));
    // Expanding the row creates its member rows, which Count and Items then read.
    font->Expand();
    QStringList members;
    for (int i = 0; i < font->Count(); ++i)
        members << grid()->RowCaptionText(font->Items(i));
    EXPECT_EQ(members, QStringList({"字符集", "颜色", "字体名称", "大小", "字形"}));
    // Values in words: a set of styles, Boolean members, enumerations.
    label->Font()->SetStyle(Vcl::fsBold | Vcl::fsItalic);
    // The style was changed on the font directly rather than through the grid, so the shown values
    // must be refreshed.
    grid()->UpdateValues();
    TDFPropertyInspectorItem* style = row("Font.Style");
    EXPECT_EQ(style->DisplayValue(), QStringLiteral("[粗体,斜体]"));
    style->Expand();
    QStringList styleRows;
    for (int i = 0; i < style->Count(); ++i)
        styleRows << grid()->RowCaptionText(style->Items(i)) + "=" + style->Items(i)->DisplayValue();
    EXPECT_EQ(styleRows, QStringList({"粗体=是", "斜体=是", "下划线=否", "删除线=否"}));
    EXPECT_EQ(row("Alignment")->DisplayValue(), QStringLiteral("左对齐"));
    EXPECT_EQ(row("AutoSize")->DisplayValue(), label->AutoSize() ? "是" : "否");
}

TEST_F(ObjectInspectorTest, WordsTypedOrPickedBecomeValues)
{
    QSignalSpy modified(window.get(), &TfrmObjectInspector::modified);
    hook->SelectOnly(label);
    window->showFor();
    type("FillColor", QStringLiteral("红色"));
    // Colours are stored as $00BBGGRR with red in the low byte. The named red is therefore
    // 0x000000FF, and 0x00FF0000, picked below, is blue.
    EXPECT_EQ(label->FillColor(), 0x000000FF);
    EXPECT_EQ(row("FillColor")->DisplayValue(), QStringLiteral("红色"));
    // A colour outside the table shows as its number.
    type("FillColor", QStringLiteral("$00123456"));
    // Typing a $-prefixed hex value sets the colour directly. A value that matches no named entry
    // is displayed as that number.
    EXPECT_EQ(label->FillColor(), 0x00123456);
    EXPECT_EQ(row("FillColor")->DisplayValue(), QStringLiteral("$00123456"));
    EXPECT_GE(modified.count(), 2);
    // The colour list offers caption=value entries; picking one writes the value.
    grid()->SetCurrentItem(row("FillColor"));
    TDFPropsPageInplaceEdit* editor = grid()->InplaceEditor();
    editor->DropDown();
    QListWidget* list = editor->DropList();
    // Each entry reads caption=value. Return commits the value of the current row, not its
    // caption.
    ASSERT_EQ(list->count(), 18);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("黑色=$00000000"));
    list->setCurrentRow(15);   // 蓝色
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(label->FillColor(), 0x00FF0000);
    // Double-clicking a Boolean row toggles it in words.
    const bool before = label->Locked();
    grid()->SetCurrentItem(row("Locked"));
    QTest::mouseDClick(editor, Qt::LeftButton);
    EXPECT_EQ(label->Locked(), !before);
    EXPECT_EQ(row("Locked")->DisplayValue(), !before ? "是" : "否");
    // Alignment through its caption.
    type("Alignment", QStringLiteral("水平居中"));
    // Alignment accepts only picks from its list. Typed text leaves the value at left-justify.
    EXPECT_EQ(label->Alignment(), Vcl::taLeftJustify) << "list-only rows take no typing";
    grid()->SetCurrentItem(row("Alignment"));
    editor->DropDown();
    ASSERT_EQ(list->count(), 3);
    // Row 2 of the three alignment entries is taCenter.
    list->setCurrentRow(2);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(label->Alignment(), Vcl::taCenter);
}

// The font, the effect and a colour open their dialogs by a double click on the row;
// the caption by its ellipsis button. What the dialog returns on OK is written.
TEST_F(ObjectInspectorTest, DialogsOpenThroughTheEditorSeam)
{
    QStringList opened;
    PropertyDialogs dialogs;
    // Each fake dialog records its name, changes the value it is handed and returns true, as if OK
    // were pressed. ScopedPropertyDialogs puts them in place for the length of this test.
    dialogs.chooseFont = [&](QWidget*, TFont& font) {
        opened << "font";
        font.SetSize(30);
        return true;
    };
    dialogs.editFontEffect = [&](QWidget*, TFont& font, TAEffect& effect) {
        opened << "effect";
        // The font dialog sets size 30 and the effect dialog sets size 12. The effect runs later,
        // so a final size of 12 shows that the font passed to the effect dialog is written back as
        // well.
        font.SetSize(12);
        effect.SetAngle(45);
        return true;
    };
    dialogs.chooseColor = [&](QWidget*, TColor& color) {
        opened << "colour";
        color = 0x00123456;
        return true;
    };
    dialogs.editText = [&](QWidget*, QString& text) {
        opened << "text";
        text += QStringLiteral("！");
        return true;
    };
    ScopedPropertyDialogs scoped(dialogs);
    QSignalSpy modified(window.get(), &TfrmObjectInspector::modified);
    hook->SelectOnly(label);
    window->showFor();
    TDFPropsPageInplaceEdit* editor = grid()->InplaceEditor();
    // Font, Effect and FillColor are opened by double click in this order, and Caption by its
    // button, so `opened` must list them in that order.
    for (const char* path : {"Font", "Effect", "FillColor"}) {
        grid()->SetCurrentItem(row(path));
        QTest::mouseDClick(editor, Qt::LeftButton);
    }
    grid()->SetCurrentItem(row("Caption"));
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList({"font", "effect", "colour", "text"}));
    EXPECT_EQ(label->Font()->Size(), 12);
    EXPECT_EQ(label->Effect()->Angle(), 45);
    EXPECT_EQ(label->FillColor(), 0x00123456);
    EXPECT_EQ(label->Caption(), QStringLiteral("新年快乐！"));
    EXPECT_GE(modified.count(), 4);
    EXPECT_EQ(row("FillColor")->DisplayValue(), QStringLiteral("$00123456"));
}

TEST_F(ObjectInspectorTest, SelectionMatrix)
{
    // Each row gives a selection, the expected combo index, and whether the caption, picture file
    // and position rows show. The index is -1 when nothing or more than one element is selected.
    struct Case {
        QList<QWidget*> selected;
        int comboIndex;
        bool caption;     // 文字内容
        bool picture;     // 图片文件
        bool position;    // X坐标
    };
    const QList<Case> cases = {
        {{}, -1, false, false, false},
        {{label}, 1, true, false, true},
        {{picture}, 2, false, true, true},
        {{label, empty}, -1, true, false, true},
        {{label, picture}, -1, false, false, true},
    };
    for (const Case& c : cases) {
        hook->ClearSelection();
        for (QWidget* w : c.selected)
            hook->Select(w);
        window->showFor();
        const QStringList shown = captions();
        // After each showFor, ObjectCount follows the hook's current selection.
        EXPECT_EQ(grid()->ObjectCount(), c.selected.size());
        EXPECT_EQ(window->ComboBox1()->currentIndex(), c.comboIndex) << c.selected.size();
        EXPECT_EQ(shown.contains("文字内容"), c.caption);
        EXPECT_EQ(shown.contains("图片文件"), c.picture);
        EXPECT_EQ(shown.contains("X坐标"), c.position);
        if (c.selected.size() == 2 && c.selected[1] == picture) {
            // Only the captioned properties both have.
            for (const char* common : {"X坐标", "Y坐标", "宽度", "高度", "背景填充颜色"})
                EXPECT_TRUE(shown.contains(QString::fromUtf8(common))) << common;
            for (const char* own : {"设置字体格式", "允许拉伸图像"})
                EXPECT_FALSE(shown.contains(QString::fromUtf8(own))) << own;
        }
        // With nothing selected the element list drops down for a pick.
        EXPECT_EQ(window->ComboBox1()->view()->isVisible(), c.selected.isEmpty());
        window->ComboBox1()->hidePopup();
    }
}

TEST_F(ObjectInspectorTest, PickingAnElementSelectsOnlyIt)
{
    hook->Select(label);
    hook->Select(picture);
    window->showFor();
    EXPECT_EQ(grid()->ObjectCount(), 2);
    // setCurrentIndex does not emit activated, the signal for a user's pick, so it is emitted by
    // hand. Picking index 3 replaces the two-element selection with `empty` alone.
    window->ComboBox1()->setCurrentIndex(3);
    emit window->ComboBox1()->activated(3);
    EXPECT_EQ(hook->SelectionCount(), 1);
    EXPECT_EQ(hook->SelectionItem(0), empty);
    EXPECT_EQ(grid()->ObjectCount(), 1);
    EXPECT_EQ(grid()->Objects(0), empty);
}

TEST_F(ObjectInspectorTest, ClosingAndClearingLetGoOfTheElements)
{
    hook->SelectOnly(label);
    window->showFor();
    EXPECT_EQ(grid()->ObjectCount(), 1);
    // clear empties both the objects and the rows. showFor refills them from the hook's selection,
    // and close drops them again.
    window->clear();
    EXPECT_EQ(grid()->ObjectCount(), 0);
    EXPECT_EQ(grid()->VisibleRowCount(), 0);
    window->showFor();
    EXPECT_EQ(grid()->ObjectCount(), 1);
    window->close();
    EXPECT_EQ(grid()->ObjectCount(), 0);
    // A selected element freed while the window shows leaves the grid at once.
    window->showFor();
    // The selection is cleared before the label is deleted. The count is read right after the
    // delete, with no events processed in between.
    hook->ClearSelection();
    delete label;
    label = nullptr;
    EXPECT_EQ(grid()->ObjectCount(), 0);
}

} // namespace

namespace {

// The window as a person sees it: a label with its font open and the colour list down.
// With SORTIVO_SHOT_DIR set the pictures are saved there for a look.
TEST_F(ObjectInspectorTest, PictureOfALabel)
{
    // Gives the label a red fill so the value column has colour in it, while the font colour stays
    // black for the swatch check.
    label->SetFillColor(0x000000FF);
    hook->SelectOnly(label);
    window->resize(320, 560);
    window->showFor();
    row("Font")->Expand();
    grid()->SetCurrentItem(row("FillColor"));
    // Processing events lets the expanded rows and the editor lay out before the window is
    // grabbed.
    QApplication::processEvents();
    const QImage shot = window->grab().toImage();
    // The swatch of the current colour sits left in the value column of its row.
    const QRect cell = grid()->CellRect(1, row("Font.Color")->RowIndex());
    ASSERT_FALSE(cell.isEmpty());
    const QPoint swatch = grid()->viewport()->mapTo(window.get(), cell.topLeft() + QPoint(5, 6));
    const QRgb black = 0xFF000000u;   // the font colour
    // OR-ing in full alpha compares only the colour and ignores the grabbed pixel's alpha.
    EXPECT_EQ(shot.pixel(swatch) | 0xFF000000u, black);
    TDFPropsPageInplaceEdit* editor = grid()->InplaceEditor();
    editor->DropDown();
    QApplication::processEvents();
    EXPECT_TRUE(editor->DropList()->isVisible());
    // The pictures are saved only when the variable names a folder. Otherwise the test checks only
    // the swatch and the visible drop list.
    const QString dir = qEnvironmentVariable("SORTIVO_SHOT_DIR");
    if (!dir.isEmpty()) {
        shot.save(dir + "/object-inspector-label.png");
        editor->DropList()->grab().save(dir + "/object-inspector-colour-list.png");
    }
    editor->CloseUp(false);
}

} // namespace
