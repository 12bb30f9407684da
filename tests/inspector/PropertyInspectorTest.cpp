/*
 * Drives a TDFPropertyInspector with Qt test events and checks several behaviours: which property
 * rows appear for one or several objects, how differing values are merged and written back, how
 * rows step through values, how the selected path is remembered per class, how event hooks reword
 * captions and values, and how freed objects leave. A fixture builds a parent widget holding two
 * labels and a picture, plus a shown inspector wired to scripted prompts. Helpers read the visible
 * row captions, look up rows by dotted path and type text into the in-place editor. Each test adds
 * objects, then compares rows, editor text and the objects' own properties. The path history class
 * is also tested on its own.
 */
#include "inspector/DFPropertyInspector.h"
#include "inspector/DFPropertyInspectorItem.h"
#include "inspector/DFPropsPageInplaceEdit.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "platform/Prompts.h"
#include "propedit/PropertyDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An inspector on a scene panel stand-in with two labels and a picture.
class PropertyInspectorTest : public ::testing::Test {
protected:
    // Labels a and b share Left 10 but differ in Top (20 and 80) and Caption, while the picture
    // shares a's Left and Top; later tests depend on these exact numbers. All three are children
    // of scene, so Qt frees them with it. processEvents lets the shown inspector lay itself out
    // before any test reads geometry.
    void SetUp() override
    {
        scene = std::make_unique<QWidget>();
        a = new TALabel(scene.get());
        a->SetName(QStringLiteral("a"));
        a->SetCaption(QStringLiteral("one"));
        a->setGeometry(10, 20, 100, 40);
        b = new TALabel(scene.get());
        b->SetName(QStringLiteral("b"));
        b->SetCaption(QStringLiteral("two"));
        b->setGeometry(10, 80, 100, 40);
        image = new TAImage(scene.get());
        image->SetName(QStringLiteral("image"));
        image->setGeometry(10, 20, 60, 60);
        inspector = std::make_unique<TDFPropertyInspector>();
        inspector->resize(320, 600);
        inspector->SetPrompts(&prompts);
        inspector->show();
        QApplication::processEvents();
    }
    // Collects captions for rows 0 up to VisibleRowCount, in row order, so only rows currently
    // shown are compared.
    QStringList captions() const
    {
        QStringList out;
        for (int i = 0; i < inspector->VisibleRowCount(); ++i)
            out << inspector->ItemAt(i)->Caption();
        return out;
    }
    // A failed lookup is recorded as a non-fatal test failure naming the path, and the null result
    // is still returned to the caller.
    TDFPropertyInspectorItem* row(const QString& path) const
    {
        TDFPropertyInspectorItem* found = inspector->RowForPath(path);
        EXPECT_NE(found, nullptr) << path.toStdString();
        return found;
    }
    // Selects a row and types into its editor, then commits with Enter.
    void type(const QString& path, const QString& text)
    {
        // Selecting the row loads its value into the shared in-place editor; selectAll makes the
        // typed text replace that value instead of being inserted into it.
        inspector->SetCurrentItem(row(path));
        TDFPropsPageInplaceEdit* editor = inspector->InplaceEditor();
        editor->selectAll();
        // One key event carrying the whole text, as an input method delivers it.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(editor, &typed);
        // Enter commits the edit, which writes to every object added to the inspector.
        QTest::keyClick(editor, Qt::Key_Return);
    }

    // Prompts are recorded in calls as strings with an InfoBox: prefix, so tests check messages
    // without a modal box.
    ScriptedPrompts prompts;
    std::unique_ptr<QWidget> scene;
    TALabel* a = nullptr;
    TALabel* b = nullptr;
    TAImage* image = nullptr;
    // Declared after scene, so it is destroyed first, in reverse member order.
    std::unique_ptr<TDFPropertyInspector> inspector;
};

TEST_F(PropertyInspectorTest, SeveralObjectsShowOnlyTheirCommonProperties)
{
    // Sorting is switched off first so the rows keep the order the later switch to sorting is
    // compared against.
    inspector->SetSortList(false);
    inspector->AddObject(a);
    const QStringList label = captions();
    EXPECT_TRUE(label.contains("Name"));
    EXPECT_TRUE(label.contains("Caption"));
    EXPECT_TRUE(label.contains("Font"));
    // The name editor cannot serve several objects: it leaves with the second label.
    inspector->AddObject(b);
    EXPECT_FALSE(captions().contains("Name"));
    EXPECT_TRUE(captions().contains("Caption"));
    // A label and a picture share only what both publish with the same type.
    inspector->ClearObjects();
    inspector->AddObject(a);
    inspector->AddObject(image);
    const QStringList common = captions();
    for (const char* shared : {"Left", "Top", "Width", "Height", "FillColor", "UserVisible",
                               "VisibleCondition", "Locked", "AutoSize"})
        EXPECT_TRUE(common.contains(shared)) << shared;
    for (const char* own : {"Caption", "Font", "PictureName", "Stretch", "Name"})
        EXPECT_FALSE(common.contains(own)) << own;
    // Declaration order without sorting; sorted by name with it.
    inspector->SetSortList(true);
    // The expected list is the shown list sorted case-insensitively, so the check passes only if
    // the inspector had already sorted that way.
    QStringList sorted = captions();
    QStringList expected = sorted;
    std::sort(expected.begin(), expected.end(),
              [](const QString& x, const QString& y) { return x.compare(y, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(sorted, expected);
}

TEST_F(PropertyInspectorTest, DifferingValuesShowEmptyAndTypingWritesAll)
{
    inspector->AddObject(a);
    inspector->AddObject(b);
    EXPECT_EQ(row("Left")->DisplayValue(), QStringLiteral("10"));   // equal
    EXPECT_EQ(row("Top")->DisplayValue(), QString());                // 20 and 80
    EXPECT_EQ(row("Caption")->DisplayValue(), QString());
    // After 55 is written to both labels they agree again, so the row shows a single value instead
    // of an empty one.
    type("Top", "55");
    EXPECT_EQ(a->Top(), 55);
    EXPECT_EQ(b->Top(), 55);
    EXPECT_EQ(row("Top")->DisplayValue(), QStringLiteral("55"));
    // Caption is a plain text row, so the whole non-ASCII string is written unchanged to both
    // labels.
    type("Caption", QStringLiteral("新年快乐"));
    EXPECT_EQ(a->Caption(), QStringLiteral("新年快乐"));
    EXPECT_EQ(b->Caption(), QStringLiteral("新年快乐"));
    // A rejected value is shown and nothing is written.
    type("Top", "abc");
    EXPECT_EQ(a->Top(), 55);
    // The refusal arrives as an InfoBox, and the editor falls back to the last committed value 55.
    ASSERT_FALSE(prompts.calls.isEmpty());
    EXPECT_TRUE(prompts.calls.last().startsWith("InfoBox:")) << prompts.calls.last().toStdString();
    EXPECT_EQ(inspector->InplaceEditor()->text(), QStringLiteral("55"));
}

TEST_F(PropertyInspectorTest, DoubleClickStepsThroughValues)
{
    inspector->AddObject(a);
    a->SetAutoSize(true);
    a->SetAlignment(Vcl::taRightJustify);
    // The properties were changed on the label directly, so UpdateValues is needed before the rows
    // show True and taRightJustify.
    inspector->UpdateValues();
    // Cases run in sequence, each starting from the value the previous one left.
    struct Case { const char* path; const char* before; const char* after; } cases[] = {
        {"AutoSize", "True", "False"},
        {"AutoSize", "False", "True"},
        {"Alignment", "taRightJustify", "taCenter"},
        {"Alignment", "taCenter", "taLeftJustify"},   // the last value wraps to the first
    };
    for (const Case& c : cases) {
        inspector->SetCurrentItem(row(c.path));
        EXPECT_EQ(row(c.path)->DisplayValue(), c.before);
        QTest::mouseDClick(inspector->InplaceEditor(), Qt::LeftButton);
        EXPECT_EQ(row(c.path)->DisplayValue(), c.after) << c.path;
    }
    // Two toggles leave AutoSize true again, and the second alignment step leaves taLeftJustify.
    EXPECT_TRUE(a->AutoSize());
    EXPECT_EQ(a->Alignment(), Vcl::taLeftJustify);
    // Ctrl+Enter acts as a double click.
    inspector->SetCurrentItem(row("AutoSize"));
    QTest::keyClick(inspector->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(a->AutoSize());
    // Nothing steps while the inspector is read-only, and no row can be typed into.
    inspector->SetReadOnly(true);
    inspector->SetCurrentItem(row("AutoSize"));
    QTest::mouseDClick(inspector->InplaceEditor(), Qt::LeftButton);
    EXPECT_FALSE(a->AutoSize());
    // Read-only reaches every visible row: each reports ReadOnly and the plain esSimple style.
    for (int i = 0; i < inspector->VisibleRowCount(); ++i) {
        EXPECT_TRUE(inspector->ItemAt(i)->ReadOnly());
        EXPECT_EQ(inspector->ItemAt(i)->EditStyle(), TDFEditStyle::esSimple);
    }
}

TEST_F(PropertyInspectorTest, TypingIntoAnEnumerationChangesNothingAndEscRestores)
{
    inspector->AddObject(a);
    inspector->SetCurrentItem(row("Alignment"));
    TDFPropsPageInplaceEdit* editor = inspector->InplaceEditor();
    const QString shown = editor->text();
    EXPECT_EQ(shown, QStringLiteral("taLeftJustify"));
    // On an enumeration row single keystrokes are discarded, so the text is unchanged and the
    // following Enter writes nothing.
    QTest::keyClicks(editor, "taCenter");
    EXPECT_EQ(editor->text(), shown);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(a->Alignment(), Vcl::taLeftJustify);
    // A plain row accepts typing; Esc puts the shown value back.
    inspector->SetCurrentItem(row("Width"));
    editor->selectAll();
    QTest::keyClicks(editor, "999");
    EXPECT_EQ(editor->text(), QStringLiteral("999"));
    // Esc brings back the shown width 100, so the Enter after it writes the same value.
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(editor->text(), QStringLiteral("100"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(a->Width(), 100);
}

TEST_F(PropertyInspectorTest, SelectedPathIsRestoredForTheSameClass)
{
    // Font has child rows; expanding it makes Font.Size visible and selectable.
    inspector->AddObject(a);
    row("Font")->Expand();
    inspector->SetCurrentItem(row("Font.Size"));
    EXPECT_EQ(inspector->SelectedPath(), QStringLiteral("Font.Size"));
    // Another label: the same row is selected again and its parent opened.
    inspector->ClearObjects();
    inspector->AddObject(b);
    // ASSERT stops the test here if nothing was reselected, because the next line dereferences the
    // current item.
    ASSERT_NE(inspector->CurrentItem(), nullptr);
    EXPECT_EQ(inspector->CurrentItem()->Path(), QStringLiteral("Font.Size"));
    EXPECT_TRUE(row("Font")->Expanded());
    EXPECT_EQ(inspector->InplaceEditor()->text(), row("Font.Size")->DisplayValue());
    // The picture's selected row does not exist for a label: the newest history entry
    // that resolves is taken instead.
    inspector->ClearObjects();
    inspector->AddObject(image);
    // Selecting Stretch records it for TAImage without touching the label's entry.
    inspector->SetCurrentItem(row("Stretch"));
    inspector->ClearObjects();
    inspector->AddObject(a);
    // History is kept per class name, so each class keeps its own remembered path.
    EXPECT_EQ(inspector->PathHistory().PathFor("TALabel"), QStringLiteral("Font.Size"));
    EXPECT_EQ(inspector->PathHistory().PathFor("TAImage"), QStringLiteral("Stretch"));
    // The label's remembered row comes back when the selected path does not resolve.
    EXPECT_EQ(inspector->CurrentItem()->Path(), QStringLiteral("Font.Size"));
}

TEST(PathHistoryTest, KeepsTheNewestTwentyClasses)
{
    TDFPathHistory history;
    // Twenty-five classes are recorded; only the newest twenty, C5 to C24, remain, and C0 to C4
    // are dropped oldest first.
    for (int i = 0; i < 25; ++i)
        history.Record(QStringLiteral("C%1").arg(i), QStringLiteral("p%1").arg(i));
    EXPECT_EQ(history.Count(), 20);
    EXPECT_EQ(history.PathFor("C4"), QString());
    EXPECT_EQ(history.PathFor("C5"), QStringLiteral("p5"));
    // Recording a class again replaces its entry and makes it the newest.
    history.Record("C5", "again");
    EXPECT_EQ(history.Count(), 20);
    // NewestFirst lists paths with the newest first, while Classes starts at the oldest; after C5
    // moves to the newest slot, C6 is the oldest.
    EXPECT_EQ(history.NewestFirst().first(), QStringLiteral("again"));
    EXPECT_EQ(history.Classes().first(), QStringLiteral("C6"));
    // A twenty-first class pushes out the oldest one, C6.
    history.Record("C25", "p25");
    EXPECT_EQ(history.PathFor("C6"), QString());
}

TEST_F(PropertyInspectorTest, EventsRewordNamesValuesAndTypedText)
{
    QStringList modified;
    int objectChanges = 0;
    // The filter keeps three properties; with sorting off they appear as Width, FillColor,
    // AutoSize.
    inspector->OnFilterProp = [](QObject*, const TPropInfo& prop, bool& include) {
        include = prop.Name == "AutoSize" || prop.Name == "Width" || prop.Name == "FillColor";
    };
    // The caption hook changes only the drawn text from RowCaptionText; the row's Caption and path
    // stay AutoSize, which is why captions() and row("AutoSize") still find it by that name.
    inspector->OnGetCaption = [](const TDFPropType&, QString& text) {
        if (text == "AutoSize")
            text = QStringLiteral("自动大小");
    };
    // The get and set hooks map Boolean text both ways, so the row shows the reworded words while
    // the label still receives True or False.
    inspector->OnGetValue = [](const TDFPropType& type, QString& text) {
        if (type.Name == "Boolean")
            text = text == "True" ? QStringLiteral("是") : QStringLiteral("否");
    };
    inspector->OnSetValue = [](const TDFPropType& type, QString& text, bool&) {
        if (type.Name == "Boolean")
            text = text == QStringLiteral("是") ? "True" : "False";
    };
    // handled is set only for Boolean rows, which then offer the two reworded entries.
    inspector->OnGetPickList = [](const TDFPropType& type, QStringList& list, bool& handled) {
        handled = type.Name == "Boolean";
        if (handled)
            list = QStringList{QStringLiteral("否"), QStringLiteral("是")};
    };
    // Property names are collected to check that exactly one property was written.
    inspector->OnModified = [&](const TPropInfo& prop) { modified << QString::fromLatin1(prop.Name); };
    inspector->SetSortList(false);
    // Counted to check that adding a single object raises the event once.
    inspector->OnObjectChange = [&] { ++objectChanges; };
    inspector->AddObject(a);
    EXPECT_EQ(objectChanges, 1);
    EXPECT_EQ(captions(), QStringList({"Width", "FillColor", "AutoSize"}));
    TDFPropertyInspectorItem* autoSize = row("AutoSize");
    EXPECT_EQ(inspector->RowCaptionText(autoSize), QStringLiteral("自动大小"));
    EXPECT_EQ(autoSize->DisplayValue(), QStringLiteral("否"));
    QStringList list;
    inspector->RowList(autoSize, list);
    EXPECT_EQ(list, QStringList({QStringLiteral("否"), QStringLiteral("是")}));
    // Picking the reworded value writes the property's own value.
    inspector->SetCurrentItem(autoSize);
    // Stepping from the displayed 否 lands on 是, which the set hook turns into True before writing.
    QTest::mouseDClick(inspector->InplaceEditor(), Qt::LeftButton);
    EXPECT_TRUE(a->AutoSize());
    EXPECT_EQ(autoSize->DisplayValue(), QStringLiteral("是"));
    EXPECT_EQ(modified, QStringList({"AutoSize"}));
}

TEST_F(PropertyInspectorTest, CaptionColoursFollowTheRowKind)
{
    TColor seen = -1;
    // seen keeps the colour the hook receives for Font. The numbers show the byte order:
    // 0x00800000 comes back as QColor(0, 0, 128) and 0x0000FF00 as green 255, so red sits in the
    // lowest byte and blue in bits 16 to 23.
    inspector->OnGetCaptionColor = [&](const TDFPropType&, const QString& name, TColor& color) {
        if (name == "Width")
            color = 0x0000FF00;   // lime
        if (name == "Font")
            seen = color;
    };
    inspector->AddObject(a);
    QColor color;
    color = inspector->RowCaptionColor(row("Font"));     // expandable
    EXPECT_EQ(color, QColor(0, 0, 128));
    EXPECT_EQ(seen, 0x00800000);
    color = inspector->RowCaptionColor(row("Caption"));  // ellipsis button
    EXPECT_EQ(color, QColor(128, 0, 0));
    color = inspector->RowCaptionColor(row("Width"));    // recoloured by the event
    EXPECT_EQ(color, QColor(0, 255, 0));
    color = inspector->RowCaptionColor(row("Top"));
    // A row with no children, no button and no hook colour uses the palette's WindowText.
    EXPECT_EQ(color, inspector->palette().color(QPalette::WindowText));
}

TEST_F(PropertyInspectorTest, ColourRowsDrawASwatch)
{
    a->SetFillColor(0x000000FF);   // red
    inspector->AddObject(a);
    TDFPropertyInspectorItem* fill = row("FillColor");
    inspector->SetCurrentItem(row("Left"));
    const QImage cell = inspector->RenderCell(1, fill->RowIndex()).toImage();
    const int h = inspector->RowHeight();
    // The swatch begins at x 2; a pixel two further in, at mid-height, must be the fill colour.
    EXPECT_EQ(cell.pixel(2 + 2, h / 2), QColor(255, 0, 0).rgb());
    // A light colour gets a black frame.
    a->SetFillColor(0x00FFFFFF);
    inspector->UpdateValues();
    const QImage white = inspector->RenderCell(1, fill->RowIndex()).toImage();
    // For a light colour, x 2 holds the black frame and x 4 inside it is the fill.
    EXPECT_EQ(white.pixel(2, h / 2), QColor(Qt::black).rgb());
    EXPECT_EQ(white.pixel(4, h / 2), QColor(Qt::white).rgb());
}

TEST_F(PropertyInspectorTest, EllipsisRunsTheEditorDialog)
{
    PropertyDialogs dialogs;
    QString offered;
    // editText receives the current text by reference, and its return value decides whether the
    // edited text is written.
    dialogs.editText = [&](QWidget*, QString& text) {
        offered = text;
        text = QStringLiteral("{PrizeName}");
        return true;
    };
    ScopedPropertyDialogs scoped(dialogs);
    inspector->AddObject(a);
    inspector->SetCurrentItem(row("Caption"));
    TDFPropsPageInplaceEdit* editor = inspector->InplaceEditor();
    ASSERT_TRUE(editor->Button()->isVisible());
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
    EXPECT_EQ(offered, QStringLiteral("one"));
    EXPECT_EQ(a->Caption(), QStringLiteral("{PrizeName}"));
    EXPECT_EQ(editor->text(), QStringLiteral("{PrizeName}"));
    // Cancelled: nothing changes.
    dialogs.editText = [](QWidget*, QString& text) {
        text = QStringLiteral("discarded");
        return false;
    };
    ScopedPropertyDialogs cancelled(dialogs);
    // Returning false keeps the caption even though the callback changed its text to discarded.
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
    EXPECT_EQ(a->Caption(), QStringLiteral("{PrizeName}"));
}

TEST_F(PropertyInspectorTest, ObjectsCannotChangeWhileAValueIsWritten)
{
    // The set hook tries to add b while Width is being written; the inspector refuses with the
    // InfoBox below, keeps one object, and the width stays 100.
    inspector->OnSetValue = [&](const TDFPropType&, QString&, bool&) { inspector->AddObject(b); };
    inspector->AddObject(a);
    type("Width", "120");
    EXPECT_EQ(prompts.calls, QStringList({"InfoBox:Property inspector is changing property "
                                          "value. Can not change objects"}));
    EXPECT_EQ(inspector->ObjectCount(), 1);
    EXPECT_EQ(a->Width(), 100);
    // The changing flag is cleared again after the attempted write.
    EXPECT_FALSE(inspector->ValueChanging());
}

TEST_F(PropertyInspectorTest, AFreedObjectLeavesTheInspector)
{
    inspector->AddObject(a);
    inspector->AddObject(b);
    inspector->SetCurrentItem(row("Width"));
    // b is deleted directly, without ClearObjects, and the inspector must still drop it; the
    // member is nulled so nothing later refers to the freed label.
    delete b;
    b = nullptr;
    EXPECT_EQ(inspector->ObjectCount(), 1);
    EXPECT_TRUE(captions().contains("Name"));   // a single label again
    type("Width", "77");
    EXPECT_EQ(a->Width(), 77);
    // Freeing the last object leaves no objects and no rows.
    delete a;
    a = nullptr;
    EXPECT_EQ(inspector->ObjectCount(), 0);
    EXPECT_EQ(inspector->VisibleRowCount(), 0);
}

} // namespace
