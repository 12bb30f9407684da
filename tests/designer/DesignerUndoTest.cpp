/*
 * Checks that each editing command becomes an undo step, and that undoing and redoing reproduce
 * the template file byte for byte. The first test runs every command kind in turn, comparing saved
 * files before and after each step, then walks the whole stack back to the first save and to the
 * start. Other tests check the step names, that a deleted element comes back at its former depth,
 * and that inspector edits of a selection form one step. The last test checks that
 * ElementState::Restore puts properties back to their defaults.
 */
#include "DesignerTestSupport.h"

#include "designer/ElementState.h"
#include "designer/GrabHandle.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "rtti/ComponentBinder.h"

#include <QPointer>
#include <QToolButton>
#include <QUndoStack>

class DesignerUndoTest : public DesignerFixture {
protected:
    // Resizes `target` by dragging its bottom-right handle by `delta`.
    void dragCorner(QWidget* target, QPoint delta)
    {
        // Only the target is selected so its handles exist; index 4 of its handles is taken as the
        // bottom-right one. Down, move and up in this order make one drag that ends delta away
        // from the fixed start point.
        hook().SelectOnly(target);
        TGrabHandle* corner = hook().HandleManager()->HandlesOf(target).value(4);
        ASSERT_NE(corner, nullptr);
        const QPoint start(500, 500);
        hook().HandleMouseDown(corner, start);
        hook().HandleMouseMove(corner, start + delta);
        hook().HandleMouseUp(corner);
    }

    QByteArray saveNow()
    {
        // Designs are compared through the file that a save writes, so each call also checks that
        // the save succeeded.
        designer->btSaveClick();
        EXPECT_TRUE(designer->Saved());
        return fileBytes(designer->TemplatePath());
    }
};

// Every command kind, one after the other, then all undone back to the saved state
// and all redone: the template written at each end is the one written before.
TEST_F(DesignerUndoTest, EveryCommandUndoesBackToTheSavedFile)
{
    open();
    QWidget* a = addLabel(QStringLiteral("{主标题}"));
    dialogs.pictures << QStringLiteral("logo.png");
    designer->AddElement(2);
    QWidget* image = designer->Selection().value(0);
    // This save, after two adds, is what undo must return to; the stack is clean here.
    const QByteArray saved = saveNow();
    ASSERT_FALSE(saved.isEmpty());
    QUndoStack& undo = *designer->UndoStack();
    ASSERT_TRUE(undo.isClean());

    // Each step is named for SCOPED_TRACE and sets its scripted answers before running its
    // command.
    struct Step { const char* what; std::function<void()> run; };
    QWidget* pasted = nullptr;
    const Step steps[] = {
        {"add", [&] { dialogs.texts << QStringLiteral("滚动"); designer->AddElement(3); }},
        {"copy and paste", [&] { hook().SelectOnly(a); designer->btCopyClick(); designer->btPasteClick();
                                 // The pasted copy is kept for the lock step further down.
                                 pasted = designer->Selection().value(0); }},
        {"delete", [&] { hook().SelectOnly(image); prompts.yesNoAnswers = {true}; designer->btDeleteClick(); }},
        {"text", [&] { hook().SelectOnly(a); dialogs.texts << QStringLiteral("新标题"); designer->Dispatch(12); }},
        {"font", [&] { dialogs.font = [](TFont& f) { f.SetSize(61); f.SetStyle({}); return true; };
                       // No element is selected here: a stays selected from the text step, so tag
                       // 14 (mnFont in the menu test) changes a's font.
                       designer->Dispatch(14); }},
        {"effect", [&] { dialogs.effect = [](TFont&, TAEffect& e) {
                             e.Shadow()->SetEnabled(true); e.SetAlpha(40); return true; };
                         // Tag 15 (mnFontEffect) acts on a, which is still selected.
                         designer->Dispatch(15); }},
        {"paste attributes", [&] { hook().SelectOnly(a); designer->Dispatch(24); }},
        {"front", [&] { hook().SelectOnly(a); designer->btBackClick(); designer->btFrontClick(); }},
        {"hide", [&] { designer->Dispatch(33); }},
        {"lock", [&] { hook().SelectOnly(pasted); designer->Dispatch(34); }},
        {"move", [&] { hook().SelectOnly(a); hook().KeyDown(designer.get(), Qt::Key_Left, {});
                       // Two arrow presses move a one step left and one step up.
                       hook().KeyDown(designer.get(), Qt::Key_Up, {}); }},
        {"resize", [&] { auto* l = qobject_cast<TAGraphicControl*>(a);
                         prompts.yesNoAnswers = {true};   // switch the auto-size off
                         // Dragging the corner 30 right and 12 down resizes the label.
                         dragCorner(l, {30, 12}); }},
        {"inspector edit", [&] {
             // The states of both labels are captured before they are edited directly, as the
             // inspector would edit them. PushPropertyChange then compares them with the captured
             // states and must push a step.
             const auto before = TfrmMainDesigner::CaptureStates({a, pasted});
             for (QWidget* w : {a, pasted}) {
                 auto* l = qobject_cast<TALabel*>(w);
                 l->SetAlignment(Vcl::taRightJustify);
                 l->SetFillColor(0x00FF00);
                 l->SetEndAlpha(80);
             }
             EXPECT_TRUE(designer->PushPropertyChange(QStringLiteral("修改属性"), before));
         }},
    };
    // For each step: save, run, check that the index grew and Save is enabled, and that the saved
    // file changed. Undoing to the old index must write the old bytes again, and redoing must
    // write the new ones.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const QByteArray before = saveNow();
        const int from = undo.index();
        s.run();
        const int to = undo.index();
        ASSERT_GT(to, from);
        EXPECT_TRUE(designer->btSave->isEnabled());
        const QByteArray after = saveNow();
        EXPECT_TRUE(after != before);
        // setIndex undoes every command the step pushed; the front step pushes two, back then
        // front.
        undo.setIndex(from);
        EXPECT_TRUE(saveNow() == before);
        undo.setIndex(to);
        EXPECT_TRUE(saveNow() == after);
    }
    // The resize really went through.
    EXPECT_FALSE(qobject_cast<TAGraphicControl*>(a)->AutoSize());
    const QByteArray changed = saveNow();

    // All the way back to the first save, where there is nothing to save, and forward.
    undo.setIndex(2);
    saveNow();
    undo.setIndex(undo.count());
    undo.setIndex(2);
    EXPECT_TRUE(undo.isClean());
    EXPECT_FALSE(designer->btSave->isEnabled());
    EXPECT_TRUE(saveNow() == saved);
    undo.setIndex(undo.count());
    EXPECT_TRUE(saveNow() == changed);
    // And before the first element: nothing but the scene's own.
    undo.setIndex(0);
    // At index 0 no element had been added yet, so the panel has no ALabel1.
    EXPECT_EQ(panel()->findChildren<TALabel*>(QStringLiteral("ALabel1")).size(), 0);
    undo.setIndex(undo.count());
    EXPECT_TRUE(saveNow() == changed);
}

TEST_F(DesignerUndoTest, UndoNamesTheAction)
{
    open();
    QWidget* a = addLabel(QStringLiteral("甲"));
    // Tag 33 hides the label. The two right arrows merge into one "move" step, so four entries are
    // expected.
    designer->Dispatch(33);
    hook().KeyDown(designer.get(), Qt::Key_Right, {});
    hook().KeyDown(designer.get(), Qt::Key_Right, {});   // arrow steps join
    hook().SelectOnly(a);
    prompts.yesNoAnswers = {true};
    designer->btDeleteClick();
    QStringList texts;
    const QUndoStack& undo = *designer->UndoStack();
    for (int i = 0; i < undo.count(); ++i)
        texts << undo.text(i);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("添加文字"), QStringLiteral("隐藏元件"),
                                  QStringLiteral("移动"), QStringLiteral("删除元件")}));
}

TEST_F(DesignerUndoTest, AnUndoneDeletionBringsBackTheSameElementAtItsDepth)
{
    open();
    QPointer<QWidget> a = addLabel(QStringLiteral("甲"));
    QWidget* b = addLabel(QStringLiteral("乙"));
    // Both labels are raised so the depth order is fixed. The order lambda skips grab handles,
    // since selecting an element changes them.
    a->raise();
    b->raise();
    auto order = [this] {
        QList<QObject*> list;
        for (QObject* c : panel()->children())
            if (!qobject_cast<TGrabHandle*>(c))
                list << c;
        return list;
    };
    const QList<QObject*> before = order();
    hook().SelectOnly(a);
    prompts.yesNoAnswers = {true};
    designer->btDeleteClick();
    // QPointer would turn null if the widget were destroyed; the deletion only detaches it from
    // the panel.
    ASSERT_FALSE(a.isNull());   // kept by the undo step
    EXPECT_EQ(a->parentWidget(), nullptr);
    designer->UndoStack()->undo();
    // The label is put back on the panel at its former place among the siblings.
    EXPECT_EQ(a->parentWidget(), panel());
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(order(), before);
    EXPECT_TRUE(qobject_cast<TAGraphicControl*>(a.data())->Designing());
    // It takes part in the design again: selectable, and moved by the keys.
    hook().SelectOnly(a);
    EXPECT_EQ(hook().SelectionCount(), 1);
    // Redone, then the design closed: the kept element is freed with the step.
    designer->UndoStack()->redo();
    // After the redo the element is detached again; FormClose then destroys it together with the
    // undo step that held it.
    designer->FormClose();
    EXPECT_TRUE(a.isNull());
}

TEST_F(DesignerUndoTest, InspectorEditsOfTheSelectionBecomeOneStep)
{
    open();
    auto* a = qobject_cast<TALabel*>(addLabel(QStringLiteral("甲")));
    auto* b = qobject_cast<TALabel*>(addLabel(QStringLiteral("乙")));
    const QByteArray saved = saveNow();
    hook().SelectOnly(a);
    // Both labels are selected and edited directly, then PropertiesEdited turns the changes into a
    // single step.
    hook().Select(b);
    // What the inspector does to every selected element, then tells the designer.
    for (TALabel* l : {a, b}) {
        l->SetAlignment(Vcl::taCenter);
        l->Font()->SetSize(48);
    }
    designer->PropertiesEdited();
    EXPECT_TRUE(designer->btSave->isEnabled());
    QUndoStack& undo = *designer->UndoStack();
    EXPECT_EQ(undo.text(undo.index() - 1), QStringLiteral("修改属性"));
    // The next edit starts from the edited states.
    a->SetFillColor(0x0000FF);
    designer->PropertiesEdited();
    undo.undo();
    EXPECT_EQ(a->FillColor(), TColor(0xFFFFFF));
    EXPECT_EQ(a->Font()->Size(), 48);
    undo.undo();
    // Undoing the first step gives back the values a new label starts with: left alignment and
    // size 30.
    EXPECT_EQ(b->Alignment(), Vcl::taLeftJustify);
    EXPECT_EQ(b->Font()->Size(), 30);
    EXPECT_TRUE(undo.isClean());
    EXPECT_TRUE(saveNow() == saved);
    // Nothing changed: no step.
    const int count = undo.count();
    // Calling PropertiesEdited with no change pushes nothing.
    designer->PropertiesEdited();
    EXPECT_EQ(undo.count(), count);
}

TEST(ElementStateTest, RestoringPutsBackPropertiesAtTheirDefaults)
{
    // A plain label is captured, then tag, caption, auto-size, a sub-object's property and the
    // name are changed. Restoring the plain capture must give equal properties and the defaults
    // back, while the object name is kept.
    TALabel label;
    const ComponentNode plain = ElementState::Capture(&label);
    label.SetTag(7);                    // a declared default (0)
    label.SetCaption(QStringLiteral("甲"));   // an empty text
    label.SetAutoSize(true);
    label.Effect()->Shadow()->SetEnabled(true);   // a sub-object's property
    label.setObjectName(QStringLiteral("ALabel9"));
    const ComponentNode changed = ElementState::Capture(&label);
    ASSERT_FALSE(changed == plain);
    ElementState::Restore(&label, plain);
    EXPECT_EQ(ElementState::Capture(&label).properties, plain.properties);
    EXPECT_EQ(label.Tag(), 0);
    EXPECT_TRUE(label.StoredCaption().isEmpty());
    EXPECT_FALSE(label.Effect()->Shadow()->Enabled());
    EXPECT_EQ(label.objectName(), QStringLiteral("ALabel9"));
    // Reading the plain stream alone would have left them as they were.
    ElementState::Restore(&label, changed);
    // Applying the plain node directly through ComponentBinder, instead of through Restore, leaves
    // the tag at 7, so Restore does more than replay the captured stream.
    ComponentBinder::apply(plain, &label, {});
    EXPECT_EQ(label.Tag(), 7);
}
