#include "designer/DesignerHook.h"
#include "designer/GrabHandle.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/ScenePanel.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QRubberBand>
#include <QTest>
#include <QWindow>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Counts the input a widget itself gets to see.
class InputCounter : public QObject {
public:
    int mouse = 0;
    int keys = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: case QEvent::MouseButtonDblClick:
            ++mouse; break;
        case QEvent::KeyPress:
            ++keys; break;
        default: break;
        }
        return false;
    }
};

// A designer window stand-in holding a scene panel with three real elements:
// a, b labels side by side, c a picture below a.
class DesignerHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<QWidget>();
        form->resize(800, 600);
        panel = new TPanel(form.get());
        panel->setGeometry(0, 0, 800, 600);
        a = new TALabel(panel);
        a->SetName(QStringLiteral("a"));
        a->setGeometry(100, 100, 50, 40);
        b = new TALabel(panel);
        b->SetName(QStringLiteral("b"));
        b->setGeometry(300, 100, 60, 30);
        c = new TAImage(panel);
        c->SetName(QStringLiteral("c"));
        c->setGeometry(100, 300, 40, 40);
        form->show();
        hook = std::make_unique<TDesignerHook>(form.get(), panel, &undo, &prompts);
        hook->BeginDesign();
    }
    void TearDown() override
    {
        hook.reset();
        form.reset();
    }

    // Points are in the panel's coordinates, as the mouse stays put while widgets move.
    void mouse(QWidget* w, QEvent::Type type, QPoint at,
               Qt::KeyboardModifiers mods = Qt::NoModifier, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                    : type == QEvent::MouseMove ? Qt::MouseButtons(Qt::LeftButton)
                                                                : Qt::MouseButtons(button);
        const QPoint global = panel->mapToGlobal(at);
        QMouseEvent e(type, w->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, mods);
        QApplication::sendEvent(w, &e);
    }
    // A press on `from`, moves through the points, a release.
    void drag(QWidget* from, QPoint start, QList<QPoint> path,
              Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(from, QEvent::MouseButtonPress, start, mods);
        for (const QPoint& p : path)
            mouse(from, QEvent::MouseMove, p, mods);
        mouse(from, QEvent::MouseButtonRelease, path.isEmpty() ? start : path.last(), mods);
    }
    void key(QWidget* w, int k)
    {
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    TGrabHandle* handle(QWidget* target, int code)
    {
        return hook->HandleManager()->HandlesOf(target).value(code);
    }
    QList<QWidget*> selection() const
    {
        QList<QWidget*> s;
        for (int i = 0; i < hook->SelectionCount(); ++i)
            s << hook->SelectionItem(i);
        return s;
    }

    std::unique_ptr<QWidget> form;
    TPanel* panel = nullptr;
    TALabel* a = nullptr;
    TALabel* b = nullptr;
    TAImage* c = nullptr;
    QUndoStack undo;
    ScriptedPrompts prompts;
    std::unique_ptr<TDesignerHook> hook;
};

TEST_F(DesignerHookTest, ElementsGetNoInputWhileDesigning)
{
    // Filters installed earlier run later: these see only what the controller lets by.
    auto counter = std::make_unique<InputCounter>();
    auto formCounter = std::make_unique<InputCounter>();
    hook->EndDesign();
    a->installEventFilter(counter.get());
    form->installEventFilter(formCounter.get());
    hook->BeginDesign();
    EXPECT_TRUE(a->Designing());

    drag(a, {105, 105}, {{108, 108}});
    key(a, Qt::Key_Right);
    EXPECT_EQ(counter->mouse, 0);
    EXPECT_EQ(counter->keys, 0);
    // The window itself still handles its own keys.
    key(form.get(), Qt::Key_A);
    EXPECT_EQ(formCounter->keys, 1);

    hook->EndDesign();
    EXPECT_FALSE(a->Designing());
    EXPECT_EQ(hook->SelectionCount(), 0);
    drag(a, {105, 105}, {{108, 108}});
    EXPECT_EQ(counter->mouse, 3);
    // The design drag and the arrow key above only.
    EXPECT_EQ(a->geometry(), QRect(104, 103, 50, 40));
}

TEST_F(DesignerHookTest, ClickShiftAndPanelSelection)
{
    mouse(a, QEvent::MouseButtonPress, {105, 105});
    mouse(a, QEvent::MouseButtonRelease, {105, 105});
    EXPECT_EQ(selection(), QList<QWidget*>{a});

    mouse(b, QEvent::MouseButtonPress, {305, 105}, Qt::ShiftModifier);
    mouse(b, QEvent::MouseButtonRelease, {305, 105}, Qt::ShiftModifier);
    EXPECT_EQ(selection(), (QList<QWidget*>{a, b}));

    // Shift on a selected element removes it; on the panel or the window, nothing.
    mouse(a, QEvent::MouseButtonPress, {105, 105}, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QList<QWidget*>{b});
    mouse(panel, QEvent::MouseButtonPress, {700, 500}, Qt::ShiftModifier);
    mouse(form.get(), QEvent::MouseButtonPress, {700, 500}, Qt::ShiftModifier);
    EXPECT_EQ(selection(), QList<QWidget*>{b});
    EXPECT_FALSE(undo.count());

    // A plain click on an unselected element selects it alone.
    mouse(c, QEvent::MouseButtonPress, {105, 305});
    mouse(c, QEvent::MouseButtonRelease, {105, 305});
    EXPECT_EQ(selection(), QList<QWidget*>{c});
}

TEST_F(DesignerHookTest, PanelAndWindowAreNeverSelectedMovedOrDeleted)
{
    EXPECT_FALSE(hook->Select(panel));
    EXPECT_FALSE(hook->Select(form.get()));
    hook->SelectOnly(panel);
    EXPECT_EQ(hook->SelectionCount(), 0);

    // A band over the bare panel selects nothing, not the panel.
    drag(panel, {600, 400}, {{650, 450}});
    EXPECT_EQ(hook->SelectionCount(), 0);
    hook->DeleteFirstSelected();
    key(form.get(), Qt::Key_Left);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(panel->findChildren<TAGraphicControl*>().size(), 3);
    EXPECT_FALSE(hook->Modified());

    // Hidden elements are not selected either.
    c->hide();
    EXPECT_FALSE(hook->Select(c));
}

TEST_F(DesignerHookTest, HandlesForOneAndForAGroup)
{
    hook->SelectOnly(a);
    ASSERT_EQ(hook->HandleManager()->Handles().size(), 8);
    for (int code = 0; code < 8; ++code) {
        TGrabHandle* h = handle(a, code);
        EXPECT_TRUE(h->isVisible()) << code;
        EXPECT_EQ(h->Color(), QColor(Qt::magenta));
        EXPECT_EQ(h->parentWidget(), panel);
        EXPECT_NE(h->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(handle(a, 4)->geometry(), QRect(146, 136, 8, 8));
    // Painted on top of the element, in its colour.
    const QImage shot = panel->grab().toImage();
    EXPECT_EQ(shot.pixelColor(150, 140), QColor(Qt::magenta));
    EXPECT_EQ(shot.pixelColor(125, 100), QColor(Qt::magenta));

    hook->Select(b);
    hook->ShowHandles(true);
    ASSERT_EQ(hook->HandleManager()->Handles().size(), 16);
    const QImage group = panel->grab().toImage();
    EXPECT_EQ(group.pixelColor(150, 140), QColor(Qt::red));
    EXPECT_NE(group.pixelColor(125, 100), QColor(Qt::red));   // edge handles hidden
    if (const QByteArray dir = qgetenv("SORTIVO_SHOTS"); !dir.isEmpty())
        group.save(QString::fromLocal8Bit(dir) + QStringLiteral("/designer-group-handles.png"));
    for (TGrabHandle* h : hook->HandleManager()->Handles()) {
        EXPECT_EQ(h->isVisible(), h->Code() % 2 == 0) << h->Code();
        EXPECT_EQ(h->Color(), QColor(Qt::red));
        EXPECT_EQ(h->cursor().shape(), Qt::ArrowCursor);
    }
    // Pressing a handle of a group resizes nothing.
    drag(handle(a, 4), {150, 140}, {{166, 156}, {186, 176}});
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));
    EXPECT_FALSE(hook->Moving());

    hook->Deselect(0);
    EXPECT_EQ(hook->HandleManager()->Handles().size(), 8);
    EXPECT_TRUE(hook->HandleManager()->HandlesOf(a).isEmpty());
}

TEST_F(DesignerHookTest, DraggingMovesTheGroupAsOneUndoableStep)
{
    hook->SelectOnly(a);
    hook->Select(b);
    drag(a, {110, 110}, {{115, 112}, {130, 125}});
    EXPECT_EQ(a->geometry(), QRect(120, 115, 50, 40));
    EXPECT_EQ(b->geometry(), QRect(320, 115, 60, 30));
    EXPECT_FALSE(hook->Moving());
    EXPECT_TRUE(hook->Modified());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), QStringLiteral("移动"));
    // Handles follow the moved element.
    EXPECT_EQ(handle(a, 0)->pos(), QPoint(116, 111));

    undo.undo();
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));
    EXPECT_EQ(b->geometry(), QRect(300, 100, 60, 30));
    EXPECT_EQ(handle(a, 0)->pos(), QPoint(96, 96));
    undo.redo();
    EXPECT_EQ(a->geometry(), QRect(120, 115, 50, 40));
    EXPECT_EQ(b->geometry(), QRect(320, 115, 60, 30));

    // A click without movement records nothing.
    drag(a, {125, 120}, {});
    EXPECT_EQ(undo.count(), 1);
}

TEST_F(DesignerHookTest, BandByIntersectionOrByCorner)
{
    // From the bare panel: every element the band touches (a and c, not b).
    mouse(panel, QEvent::MouseButtonPress, {140, 130});
    mouse(panel, QEvent::MouseMove, {200, 200});
    EXPECT_TRUE(hook->Banding());
    auto* shown = panel->findChild<QRubberBand*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->geometry(), QRect(140, 130, 60, 70));
    mouse(panel, QEvent::MouseMove, {120, 310});
    EXPECT_EQ(shown->geometry(), QRect(120, 130, 20, 180));
    mouse(panel, QEvent::MouseButtonRelease, {120, 310});
    EXPECT_FALSE(shown->isVisible());
    EXPECT_FALSE(hook->Banding());
    EXPECT_EQ(selection(), (QList<QWidget*>{a, c}));
    EXPECT_EQ(hook->HandleManager()->Handles().size(), 16);

    // Ctrl from an element: only elements with a corner inside the band. The band
    // spans (90,125)-(310,290): a's bottom-right (150,140) is inside; b, where the
    // band starts, has neither corner inside though the band crosses it.
    drag(b, {310, 125}, {{200, 200}, {90, 290}}, Qt::ControlModifier);
    EXPECT_EQ(selection(), QList<QWidget*>{a});
    EXPECT_EQ(b->geometry(), QRect(300, 100, 60, 30));
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));
    EXPECT_EQ(undo.count(), 0);
}

TEST_F(DesignerHookTest, HandleResizeWaitsForTwoPixelsAndStopsAtTwo)
{
    hook->SelectOnly(a);
    TGrabHandle* br = handle(a, 4);
    mouse(br, QEvent::MouseButtonPress, {150, 140});
    EXPECT_TRUE(hook->Moving());
    mouse(br, QEvent::MouseMove, {151, 140});
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));   // one pixel: nothing yet
    mouse(br, QEvent::MouseMove, {152, 140});
    EXPECT_EQ(a->geometry(), QRect(100, 100, 52, 40));   // both pixels at once
    // Far inwards: the width would go below 2 and is refused, the height stops at 2.
    mouse(br, QEvent::MouseMove, {152 - 60, 140 - 38});
    EXPECT_EQ(a->geometry(), QRect(100, 100, 52, 2));
    mouse(br, QEvent::MouseButtonRelease, {152 - 60, 140 - 38});
    EXPECT_FALSE(hook->Moving());
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), QStringLiteral("调整大小"));
    EXPECT_TRUE(hook->Modified());
    EXPECT_TRUE(handle(a, 4)->isVisible());
    EXPECT_EQ(handle(a, 4)->pos(), QPoint(148, 98));
    undo.undo();
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));
}

TEST_F(DesignerHookTest, AutoSizeQuestionEndsTheDrag)
{
    a->SetAutoSize(true);
    const QRect start = a->geometry();
    hook->SelectOnly(a);
    const QString asked = QStringLiteral("AskYesNo:") + TDesignerHook::AutoSizeQuestion();

    // No: unchanged, and the drag is over: later moves do nothing, no stuck state.
    TGrabHandle* right = handle(a, 3);
    const QPoint p = right->geometry().center();
    mouse(right, QEvent::MouseButtonPress, p);
    mouse(right, QEvent::MouseMove, p + QPoint(10, 0));
    EXPECT_EQ(prompts.calls, QStringList{asked});
    EXPECT_FALSE(hook->Moving());
    EXPECT_TRUE(right->isVisible());
    mouse(right, QEvent::MouseMove, p + QPoint(30, 0));
    mouse(right, QEvent::MouseButtonRelease, p + QPoint(30, 0));
    EXPECT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(a->geometry(), start);
    EXPECT_TRUE(a->AutoSize());
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(hook->Modified());

    // Yes: auto-size goes off and this step applies, as one undoable resize.
    prompts.yesNoAnswers = {true};
    right = handle(a, 3);
    mouse(right, QEvent::MouseButtonPress, p);
    mouse(right, QEvent::MouseMove, p + QPoint(10, 0));
    EXPECT_EQ(prompts.calls.size(), 2);
    EXPECT_FALSE(a->AutoSize());
    EXPECT_EQ(a->geometry(), start.adjusted(0, 0, 10, 0));
    EXPECT_FALSE(hook->Moving());
    mouse(right, QEvent::MouseButtonRelease, p + QPoint(10, 0));
    ASSERT_EQ(undo.count(), 1);
    undo.undo();
    EXPECT_TRUE(a->AutoSize());
    EXPECT_EQ(a->geometry(), start);
}

TEST_F(DesignerHookTest, LockedSelectionNeitherMovesNorResizes)
{
    b->SetLocked(true);
    hook->SelectOnly(a);
    hook->Select(b);
    drag(a, {110, 110}, {{140, 140}});
    key(form.get(), Qt::Key_Right);
    hook->SelectOnly(b);
    drag(handle(b, 4), {360, 130}, {{390, 160}});
    key(form.get(), Qt::Key_Down);
    EXPECT_EQ(a->geometry(), QRect(100, 100, 50, 40));
    EXPECT_EQ(b->geometry(), QRect(300, 100, 60, 30));
    EXPECT_EQ(undo.count(), 0);
    EXPECT_FALSE(hook->Moving());
    // Selection and ordering still work.
    hook->BringSelection(false);
    EXPECT_EQ(panel->children().indexOf(b), 0);
}

TEST_F(DesignerHookTest, ArrowKeysMoveByOnePixel)
{
    struct Case { int key; QPoint delta; };
    const Case cases[] = {{Qt::Key_Left, {-1, 0}}, {Qt::Key_Up, {0, -1}},
                          {Qt::Key_Right, {1, 0}}, {Qt::Key_Down, {0, 1}}};
    hook->SelectOnly(a);
    hook->Select(c);
    for (const Case& k : cases) {
        const QPoint pa = a->pos(), pc = c->pos();
        key(form.get(), k.key);
        EXPECT_EQ(a->pos(), pa + k.delta) << k.key;
        EXPECT_EQ(c->pos(), pc + k.delta) << k.key;
    }
    key(form.get(), Qt::Key_Right);
    key(form.get(), Qt::Key_Right);
    key(form.get(), Qt::Key_A);   // other keys do nothing
    EXPECT_EQ(a->pos(), QPoint(102, 100));
    EXPECT_TRUE(hook->Modified());
    EXPECT_TRUE(handle(a, 0)->isVisible());
    // Consecutive steps on the same elements are one undo entry.
    ASSERT_EQ(undo.count(), 1);
    EXPECT_EQ(undo.text(0), QStringLiteral("移动"));
    undo.undo();
    EXPECT_EQ(a->pos(), QPoint(100, 100));
    EXPECT_EQ(c->pos(), QPoint(100, 300));
}

TEST_F(DesignerHookTest, DeletedElementsAreSkippedByUndo)
{
    hook->SelectOnly(a);
    key(form.get(), Qt::Key_Down);
    hook->DeleteFirstSelected();
    EXPECT_EQ(hook->SelectionCount(), 0);
    EXPECT_TRUE(hook->HandleManager()->Handles().isEmpty());
    EXPECT_EQ(panel->findChildren<TALabel*>().size(), 1);
    undo.undo();   // its element is gone: nothing to write into
    undo.redo();
    EXPECT_EQ(b->geometry(), QRect(300, 100, 60, 30));

    // Freed by someone else while selected: out of the selection, handles gone.
    hook->SelectOnly(b);
    hook->Select(c);
    delete b;
    EXPECT_EQ(selection(), QList<QWidget*>{c});
    EXPECT_EQ(panel->findChildren<TGrabHandle*>().size(), 8);
    key(form.get(), Qt::Key_Down);
    EXPECT_EQ(c->pos(), QPoint(100, 301));
}

TEST_F(DesignerHookTest, DoubleClickAndSelectionSignals)
{
    QList<QWidget*> doubled, selecting;
    int emptied = 0;
    QObject::connect(hook.get(), &TDesignerHook::DoubleClicked, hook.get(),
                     [&](QWidget* w, Qt::MouseButton) { doubled << w; });
    QObject::connect(hook.get(), &TDesignerHook::Selecting, hook.get(),
                     [&](QWidget* w) { selecting << w; });
    QObject::connect(hook.get(), &TDesignerHook::SelectionEmpty, hook.get(), [&] { ++emptied; });
    mouse(b, QEvent::MouseButtonPress, {303, 103});
    mouse(b, QEvent::MouseButtonRelease, {303, 103});
    mouse(b, QEvent::MouseButtonDblClick, {303, 103});
    mouse(b, QEvent::MouseButtonRelease, {303, 103});
    EXPECT_EQ(doubled, QList<QWidget*>{b});
    EXPECT_EQ(selecting, QList<QWidget*>{b});
    hook->ClearSelection();
    EXPECT_EQ(emptied, 1);
}

TEST_F(DesignerHookTest, LaterElementsAreAdoptedAndOrderingKeepsHandlesOnTop)
{
    auto* d = new TALabel(panel);
    d->setGeometry(500, 400, 30, 30);
    d->show();
    auto counter = std::make_unique<InputCounter>();
    d->installEventFilter(counter.get());
    hook->Adopt(d);
    EXPECT_TRUE(d->Designing());
    drag(d, {505, 405}, {{515, 405}});
    EXPECT_EQ(counter->mouse, 0);
    EXPECT_EQ(d->pos(), QPoint(510, 400));

    hook->SelectOnly(a);
    hook->BringSelection(true);
    // The element goes above its siblings, its handles above it.
    const QObjectList order = panel->children();
    EXPECT_GT(order.indexOf(a), order.indexOf(d));
    EXPECT_GT(order.indexOf(handle(a, 0)), order.indexOf(a));
}

// Through the window system's own delivery (hit testing, the press's mouse grab),
// not straight to a widget.
TEST_F(DesignerHookTest, WindowSystemInputDragsBandsAndResizes)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QWindow* window = form->windowHandle();
    ASSERT_NE(window, nullptr);
    auto gesture = [&](QPoint from, QList<QPoint> path) {
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
        for (const QPoint& p : path)
            QTest::mouseMove(window, p);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, path.last());
    };
    gesture({110, 110}, {{125, 130}, {140, 150}});
    EXPECT_EQ(a->geometry(), QRect(130, 140, 50, 40));
    EXPECT_EQ(selection(), QList<QWidget*>{a});
    ASSERT_EQ(undo.count(), 1);

    // A band from the bare panel that touches b alone.
    gesture({600, 50}, {{450, 120}, {250, 140}});
    EXPECT_EQ(selection(), QList<QWidget*>{b});

    // The pressed handle keeps the mouse while the element grows under it.
    gesture({360, 130}, {{370, 140}, {380, 150}});
    EXPECT_EQ(b->geometry(), QRect(300, 100, 80, 50));
    EXPECT_EQ(undo.count(), 2);
    EXPECT_FALSE(hook->Moving());

    // Keys reach the controller through the window.
    QTest::keyClick(window, Qt::Key_Left);
    EXPECT_EQ(b->geometry(), QRect(299, 100, 80, 50));
    EXPECT_EQ(undo.count(), 3);

    // An auto-sized element: the answer ends the drag, the rest of it does nothing.
    b->SetAutoSize(true);
    const QRect sized = b->geometry();
    const QPoint corner = handle(b, 4)->geometry().center();
    gesture(corner, {corner + QPoint(10, 10), corner + QPoint(30, 30)});
    EXPECT_EQ(prompts.calls.size(), 1);
    EXPECT_EQ(b->geometry(), sized);
    EXPECT_FALSE(hook->Moving());
    EXPECT_TRUE(handle(b, 4)->isVisible());
}

TEST(DesignerHookNames, UniqueNamesCarryAGuid)
{
    const QString first = TDesignerHook::UniqueName(QStringLiteral("TALabel"));
    const QString second = TDesignerHook::UniqueName(QStringLiteral("TALabel"));
    const QRegularExpression shape(QStringLiteral("^TALabel[0-9A-F]{32}$"));
    EXPECT_TRUE(shape.match(first).hasMatch()) << first.toStdString();
    EXPECT_TRUE(shape.match(second).hasMatch()) << second.toStdString();
    EXPECT_NE(first, second);
}

TEST_F(DesignerHookTest, UndoAndRedoMarkTheDesignModified)
{
    hook->SelectOnly(b);
    key(form.get(), Qt::Key_Up);
    hook->SetModified(false);   // as saving does
    undo.undo();
    EXPECT_TRUE(hook->Modified());
    hook->SetModified(false);
    undo.redo();
    EXPECT_TRUE(hook->Modified());
    EXPECT_EQ(b->pos(), QPoint(300, 99));
}

TEST_F(DesignerHookTest, RightReleaseOnAnElementOpensTheMenu)
{
    QMenu menu;
    menu.addAction(QStringLiteral("删除"));
    hook->SetPopupMenu(&menu);
    mouse(panel, QEvent::MouseButtonPress, {700, 500}, Qt::NoModifier, Qt::RightButton);
    mouse(panel, QEvent::MouseButtonRelease, {700, 500}, Qt::NoModifier, Qt::RightButton);
    EXPECT_FALSE(menu.isVisible());
    mouse(a, QEvent::MouseButtonPress, {105, 105}, Qt::NoModifier, Qt::RightButton);
    mouse(a, QEvent::MouseButtonRelease, {105, 105}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(selection(), QList<QWidget*>{a});
    menu.hide();
}

TEST_F(DesignerHookTest, EndingTheDesignLeavesNothingBehind)
{
    hook->SelectOnly(a);
    hook->Select(b);
    mouse(a, QEvent::MouseButtonPress, {110, 110});   // a move under way
    hook.reset();
    EXPECT_FALSE(a->Designing());
    EXPECT_FALSE(b->Designing());
    EXPECT_TRUE(panel->findChildren<TGrabHandle*>().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The window may also go first, taking the elements and the handles with it.
    hook = std::make_unique<TDesignerHook>(form.get(), panel, &undo, &prompts);
    hook->BeginDesign();
    hook->SelectOnly(c);
    form.reset();
    EXPECT_EQ(hook->SelectionCount(), 0);
    EXPECT_TRUE(hook->HandleManager()->Handles().isEmpty());
    hook.reset();
}

TEST_F(DesignerHookTest, TheBackgroundPictureCountsAsTheBarePanel)
{
    auto* background = new TBImage(panel);
    background->setGeometry(panel->rect());
    background->lower();
    background->show();
    hook->SetBackground(background);
    QMenu menu;
    menu.addAction(QStringLiteral("删除"));
    hook->SetPopupMenu(&menu);

    EXPECT_FALSE(hook->Select(background));
    EXPECT_FALSE(hook->IsElement(background));
    // A click on it clears the selection and moves nothing.
    hook->SelectOnly(a);
    drag(background, {700, 500}, {{710, 510}});
    EXPECT_EQ(hook->SelectionCount(), 0);
    EXPECT_EQ(background->geometry(), panel->rect());
    // A band drawn from it selects what it touches, as on the bare panel.
    drag(background, {90, 90}, {{120, 120}});
    EXPECT_EQ(selection(), QList<QWidget*>{a});
    // Its input never reaches it; a right release there opens the menu.
    mouse(background, QEvent::MouseButtonPress, {700, 500}, Qt::NoModifier, Qt::RightButton);
    mouse(background, QEvent::MouseButtonRelease, {700, 500}, Qt::NoModifier, Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    EXPECT_FALSE(background->Designing());
    EXPECT_FALSE(hook->Modified());
}

TEST_F(DesignerHookTest, DetachingHandsTheFirstSelectedOverAlive)
{
    EXPECT_EQ(hook->DetachFirstSelected(), nullptr);
    hook->SelectOnly(b);
    hook->Select(a);
    QPointer<QWidget> taken = hook->DetachFirstSelected();
    EXPECT_EQ(taken.data(), b);
    EXPECT_EQ(selection(), QList<QWidget*>{a});
    EXPECT_TRUE(hook->HandleManager()->HandlesOf(b).isEmpty());
    EXPECT_EQ(b->parentWidget(), panel);   // the caller decides what becomes of it
}

} // namespace
