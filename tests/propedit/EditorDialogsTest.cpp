// Editors that open a dialog: they hand the dialog a copy and take it over only on OK;
// without an installed dialog they do nothing.
#include "PropEditTestSupport.h"

#include "graphics/ColorItem.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDIEffect.h"
#include "graphics/MarqueeText.h"
#include "graphics/TFont.h"
#include "propedit/PropertyDialogs.h"

namespace {

// Counts the writes an editor reports.
struct ModifiedCounter {
    // Number of OnModified calls since attach; the tests expect 0 after a cancelled dialog and 1
    // after an accepted one.
    int count = 0;
    void attach(TDFPropEditor& editor)
    {
        // Replaces any handler already set on the editor, and the lambda captures this, so the
        // counter must outlive every Edit made on that editor.
        editor.OnModified = [this](TDFPropEditor*) { ++count; };
    }
};

} // namespace

// One flag, accept, drives both stub dialogs: each records what it was handed, overwrites it and
// returns the flag, so a false run checks that the overwrite is dropped and a true run that it is
// stored.
TEST(EditorDialogs, CaptionAndFileNameAreWrittenOnlyOnOk)
{
    TALabel first;
    TALabel second;
    first.SetCaption("旧");
    second.SetCaption("旧");
    bool accept = false;
    QString seen;
    PropertyDialogs dialogs;
    dialogs.editText = [&](QWidget*, QString& text) {
        seen = text;
        text = "新年快乐{Prize}";
        return accept;
    };
    dialogs.chooseFile = [&](QWidget*, QString& name) {
        seen = name;
        name = "/tmp/logo.png";
        return accept;
    };
    // The stubs are in effect only while installed lives, so it stays in scope until the last Edit
    // of the test.
    ScopedPropertyDialogs installed(dialogs);

    // Two labels are bound, so one dialog result is expected on both of them.
    auto caption = editorOn<TDFCaptionPropEditor>({&first, &second}, "Caption");
    ModifiedCounter modified;
    modified.attach(*caption);
    // Cancelled: the dialog still saw the first label's caption, but neither caption nor counter
    // changes.
    caption->Edit();
    EXPECT_EQ(seen, "旧");
    EXPECT_EQ(first.StoredCaption(), "旧");
    EXPECT_EQ(modified.count, 0);
    accept = true;
    caption->Edit();
    EXPECT_EQ(first.StoredCaption(), "新年快乐{Prize}");
    EXPECT_EQ(second.StoredCaption(), "新年快乐{Prize}");
    // One accepted Edit counts as one modification even though two objects were written.
    EXPECT_EQ(modified.count, 1);

    // A fresh image starts with an empty picture name, which the cancelled run below must leave
    // empty.
    TAImage image;
    auto file = editorOn<TDFFileNamePropEditor>({&image}, "PictureName");
    accept = false;
    file->Edit();
    EXPECT_EQ(image.PictureName(), "");
    accept = true;
    file->Edit();
    EXPECT_EQ(image.PictureName(), "/tmp/logo.png");
}

TEST(EditorDialogs, ColourDialogStartsOnTheCurrentColour)
{
    TALabel label;
    label.SetFillColor(0x112233);
    // -1 marks that the stub was never called, so the check below proves the dialog was opened on
    // the label's current colour.
    TColor seen = -1;
    PropertyDialogs dialogs;
    dialogs.chooseColor = [&](QWidget*, TColor& color) {
        seen = color;
        color = 0x00FF00;
        return true;
    };
    ScopedPropertyDialogs installed(dialogs);
    auto editor = editorOn<TDFColorPropEditor>({&label}, "FillColor");
    editor->Edit();
    EXPECT_EQ(seen, 0x112233);
    EXPECT_EQ(label.FillColor(), 0x00FF00);
}

TEST(EditorDialogs, FontDialogEditsACopyTakenOverOnlyOnOk)
{
    TALabel first;
    TALabel second;
    first.Font()->SetName("黑体");
    first.Font()->SetSize(30);
    bool accept = false;
    // Keeps the address the dialog got, to show it is a copy and not the label's own font.
    TFont* handed = nullptr;
    PropertyDialogs dialogs;
    dialogs.chooseFont = [&](QWidget*, TFont& font) {
        handed = &font;
        EXPECT_EQ(font.Name(), "黑体");
        EXPECT_EQ(font.Size(), 30);
        font.SetSize(48);
        font.SetStyle(Vcl::fsBold);
        return accept;
    };
    ScopedPropertyDialogs installed(dialogs);
    auto editor = editorOn<TDFFontPropEditor>({&first, &second}, "Font");

    editor->Edit();
    // A different address shows the dialog works on a copy, so its size and style changes are lost
    // on cancel.
    EXPECT_NE(handed, first.Font());
    EXPECT_EQ(first.Font()->Size(), 30);   // cancelled: the copy's change is dropped
    accept = true;
    editor->Edit();
    EXPECT_EQ(first.Font()->Size(), 48);
    // The second label started with its own font and ends with the size, name and style of the
    // copy made from the first label's font.
    EXPECT_EQ(second.Font()->Size(), 48);
    EXPECT_EQ(second.Font()->Name(), "黑体");   // the first object's font for all
    EXPECT_EQ(second.Font()->Style(), Vcl::fsBold);
}

TEST(EditorDialogs, FontEffectDialogEditsTheElementsFontAndEffect)
{
    TALabel label;
    label.Font()->SetSize(24);
    bool accept = true;
    PropertyDialogs dialogs;
    // The stub receives the label's font and its effect together, so one accepted dialog can
    // change both.
    dialogs.editFontEffect = [&](QWidget*, TFont& font, TAEffect& effect) {
        EXPECT_EQ(font.Size(), 24);
        font.SetSize(40);
        effect.Shadow()->SetEnabled(true);
        effect.SetAngle(15);
        return accept;
    };
    ScopedPropertyDialogs installed(dialogs);

    auto editor = editorOn<TDFFontEffectPropEditor>({&label}, "Effect");
    EXPECT_EQ(editor->Value(), "(TAEffect)");
    // The attribute mask is compared as a whole number.
    EXPECT_EQ(editor->Attributes(), 0x002C);
    ModifiedCounter modified;
    modified.attach(*editor);
    accept = false;
    editor->Edit();
    EXPECT_FALSE(label.Effect()->Shadow()->Enabled());
    EXPECT_EQ(label.Font()->Size(), 24);
    accept = true;
    editor->Edit();
    EXPECT_TRUE(label.Effect()->Shadow()->Enabled());
    EXPECT_EQ(label.Effect()->Angle(), 15);
    EXPECT_EQ(label.Font()->Size(), 40);
    // Font and effect both changed in one accepted Edit, yet a single modification is reported.
    EXPECT_EQ(modified.count, 1);
}

TEST(EditorDialogs, AnEffectNotOwnedByAnEffectTextElementOpensNoDialog)
{
    // An object holding an effect that is not an element's.
    TAEffect effect;
    int opened = 0;
    PropertyDialogs dialogs;
    dialogs.editFontEffect = [&](QWidget*, TFont&, TAEffect&) {
        ++opened;
        return true;
    };
    ScopedPropertyDialogs installed(dialogs);
    // Bound to the bare effect's Shadow property, the editor finds no owning element, and Edit
    // returns without calling the installed stub.
    auto shadow = editorOn<TDFFontEffectPropEditor>({&effect}, "Shadow");
    shadow->Edit();
    EXPECT_EQ(opened, 0);
}

TEST(EditorDialogs, ColourItemsDialogGetsACopyOfTheItems)
{
    TAColorLights lights;
    // Cleared first so the copy handed to the dialog holds exactly one item, whatever the default
    // items of TAColorLights are.
    lights.ColorItems()->Clear();
    lights.ColorItems()->Add(0x0000FF);
    bool accept = false;
    PropertyDialogs dialogs;
    dialogs.editColorItems = [&](QWidget*, TColorItems& items) {
        // The dialog sees a separate list; items added to it reach the lights only on OK.
        EXPECT_NE(&items, lights.ColorItems());
        EXPECT_EQ(items.Count(), 1);
        items.Add(0x00FF00, 0xFFFFFF, 50);
        return accept;
    };
    ScopedPropertyDialogs installed(dialogs);
    auto editor = editorOn<TDFColorItemsPropEditor>({&lights}, "ColorItems");
    editor->Edit();
    EXPECT_EQ(lights.ColorItems()->Count(), 1);
    accept = true;
    editor->Edit();
    // ASSERT stops the test before Item(1) is read when the added item was not taken over.
    ASSERT_EQ(lights.ColorItems()->Count(), 2);
    EXPECT_EQ(lights.ColorItems()->Item(1)->Color(), 0x00FF00);
    EXPECT_EQ(lights.ColorItems()->Item(1)->Alpha(), 50);
}

TEST(EditorDialogs, WithoutInstalledDialogsEditDoesNothing)
{
    // An empty PropertyDialogs sets no callbacks, so each Edit below has to return without
    // touching its object.
    ScopedPropertyDialogs none{PropertyDialogs{}};
    TALabel label;
    label.SetCaption("原样");
    label.SetFillColor(0x123456);
    TAColorLights lights;
    // The default item count is read, not assumed, since only its staying the same is checked.
    const int items = lights.ColorItems()->Count();
    editorOn<TDFCaptionPropEditor>({&label}, "Caption")->Edit();
    editorOn<TDFColorPropEditor>({&label}, "FillColor")->Edit();
    editorOn<TDFFontPropEditor>({&label}, "Font")->Edit();
    // The font and effect edits get no value checks below; they only have to complete without
    // failing.
    editorOn<TDFFontEffectPropEditor>({&label}, "Effect")->Edit();
    editorOn<TDFColorItemsPropEditor>({&lights}, "ColorItems")->Edit();
    EXPECT_EQ(label.StoredCaption(), "原样");
    EXPECT_EQ(label.FillColor(), 0x123456);
    EXPECT_EQ(lights.ColorItems()->Count(), items);
}

TEST(EditorDialogs, StringListsAreEditedAsOneTextForEveryObject)
{
    LinesHolder first;
    LinesHolder second;
    first.lines()->Text = "一\r\n二";
    // Lines is a TStringList pointer, and the lookup is expected to choose the strings editor for
    // it.
    EXPECT_STREQ(EditorClassFor(&first, propOf(&first, "Lines"), {})->ClassName, "TDFStringsPropEditor");

    bool accept = false;
    PropertyDialogs dialogs;
    dialogs.editText = [&](QWidget*, QString& text) {
        // The dialog gets the first holder's text, lines joined by CRLF exactly as stored.
        EXPECT_EQ(text, "一\r\n二");
        text += "\r\n三";
        return accept;
    };
    ScopedPropertyDialogs installed(dialogs);
    auto editor = editorOn<TDFStringsPropEditor>({&first, &second}, "Lines");
    EXPECT_EQ(editor->Value(), "(TStringList)");
    editor->Edit();
    // Cancelled: the second holder's empty list is not overwritten with the first's text.
    EXPECT_EQ(second.lines()->Text, "");
    accept = true;
    editor->Edit();
    // On OK the edited text is written to every bound object, including the one that started
    // empty.
    EXPECT_EQ(first.lines()->Text, "一\r\n二\r\n三");
    EXPECT_EQ(second.lines()->Text, "一\r\n二\r\n三");
}
