// The scene designer driven through its own widgets on a virtual screen, as an operator
// would: toolbox buttons, the context menu, mouse drags on the elements and on a grab
// handle. The template it saves is then loaded in the running program's live scene,
// which must hold the same elements with the same properties in the same stacking
// order, and show them in a draw started with the draw key. Pictures of the designer
// (with a selection and its handles, and with the menu open) go to the output folder.

#include "core/AppFolders.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "designer/DesignerDialogs.h"
#include "designer/DesignerHook.h"
#include "designer/ElementState.h"
#include "designer/GrabHandle.h"
#include "designer/MainDesigner.h"
#include "inspector/ObjectInspector.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "draw/SampleTask.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsList.h"
#include "mainwin/Main.h"
#include "mainwin/ShellApplication.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "rtti/StreamValue.h"
#include "scene/GLSceneObject.h"
#include "scene/SceneTemplateFile.h"

#include "ShotSupport.h"
#include "XKeyboard.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <utility>

namespace {

using shots::run;
using shots::say;
using shots::waitUntil;

// The operator's answers in the designer's dialogs, and the real element inspector
// window, wired to the designer as the program wires it.
class ToolDialogs final : public DesignerDialogs {
public:
    // The designer pointer is held by reference, so these dialogs can be built before the designer
    // exists and see it once main assigns it; until then ShowInspector does nothing.
    explicit ToolDialogs(TfrmMainDesigner*& designer) : m_designer(designer) {}
    // Answers for EditText, taken front first: each toolbox or menu addition that asks for a
    // caption uses one, and an empty queue answers as a cancel.
    QStringList texts;
    // When set, the next dialog is the program's own: pictured, then cancelled.
    std::function<void()> pictureThenCancel;
    TfrmObjectInspector* Inspector() const { return m_inspector.get(); }
    bool EditText(QWidget* parent, QString& text) override
    {
        // When pictureThenCancel is armed, the program's own dialog runs modally, and the timer
        // queued by realDialog fires inside its event loop to picture and close it, so the result
        // is the dialog's cancel.
        if (realDialog())
            return StandardDesignerDialogs().EditText(parent, text);
        if (texts.isEmpty())
            return false;
        text = texts.takeFirst();
        return true;
    }
    // Picture and font choices are always refused, so those designer steps behave as cancelled.
    bool ChoosePicture(QWidget*, QString&) override { return false; }
    bool ChooseFont(QWidget*, TFont&) override { return false; }
    bool EditFontEffect(QWidget* parent, TFont& font, TAEffect& effect) override
    {
        // Without an armed callback this returns false at once, which the designer takes as a
        // cancelled effect edit.
        return realDialog() && StandardDesignerDialogs().EditFontEffect(parent, font, effect);
    }
    void ShowInspector() override
    {
        // Before main assigns the designer pointer, or while the designer has no hook, there is
        // nothing to inspect.
        if (!m_designer || !m_designer->Hook())
            return;
        // The inspector is created on first use and kept, so later calls only show it again;
        // connecting modified to PropertiesEdited lets edits made in it reach the designer.
        if (!m_inspector) {
            m_inspector = std::make_unique<TfrmObjectInspector>(
                m_designer->Hook(), m_designer->Scene()->panel(), m_designer->Scene()->builtins(),
                m_designer);
            m_inspector->setWindowFlag(Qt::Tool);
            QObject::connect(m_inspector.get(), &TfrmObjectInspector::modified, m_designer,
                             &TfrmMainDesigner::PropertiesEdited);
        }
        m_inspector->showFor();
    }
    void CloseInspector() override
    {
        if (m_inspector)
            m_inspector->close();
    }
    // The design ends: the window goes before the elements do.
    void ClearInspector() override
    {
        // The inspector lets go of the elements before the window itself is destroyed.
        if (m_inspector)
            m_inspector->clear();
        m_inspector.reset();
    }
    void SelectionChanged() override
    {
        // A hidden inspector is not refreshed; it reloads on its next showFor.
        if (m_inspector && m_inspector->isVisible())
            m_inspector->reload();
    }

private:
    // std::exchange empties the callback, so one arming serves exactly one dialog; the 600 ms
    // delay on qApp lets it run once the modal dialog's own loop is spinning.
    bool realDialog()
    {
        if (!pictureThenCancel)
            return false;
        QTimer::singleShot(600, qApp, std::exchange(pictureThenCancel, {}));
        return true;
    }

    // Refers to main's designerWindow variable, which must outlive this object.
    TfrmMainDesigner*& m_designer;
    std::unique_ptr<TfrmObjectInspector> m_inspector;
};

// A mouse event as the window system delivers it to `target`, at the screen point
// `global` (the widget may move under the mouse).
void mouseAt(QWidget* target, QEvent::Type type, const QPoint& global,
             Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no buttons held; a press or move reports the given button as held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton
                                                                     : Qt::MouseButtons(button);
    // The local point is mapped from the screen point at send time, so if earlier moves shifted
    // the widget, the event still lands where the mouse is on screen.
    QMouseEvent e(type, QPointF(target->mapFromGlobal(global)), QPointF(global),
                  type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &e);
}

void mouse(QWidget* target, QEvent::Type type, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    // Converts a point in the widget's own coordinates to the screen point mouseAt expects.
    mouseAt(target, type, target->mapToGlobal(at), button);
}

// Presses on `target` at `from` (its coordinates) and drags by `delta` in a few steps.
void drag(QWidget* target, const QPoint& from, const QPoint& delta)
{
    const QPoint start = target->mapToGlobal(from);
    mouseAt(target, QEvent::MouseButtonPress, start);
    // Four moves at quarter steps; for a delta of (-40,-200) they reach start plus (-10,-50),
    // (-20,-100), (-30,-150) and (-40,-200), multiplying before dividing so the last step is
    // exact.
    for (int step = 1; step <= 4; ++step)
        mouseAt(target, QEvent::MouseMove, start + delta * step / 4);
    // run(50) gives the designer time to process the queued events that follow the release.
    mouseAt(target, QEvent::MouseButtonRelease, start + delta);
    run(50);
}

void click(QToolButton* button)
{
    // click() emits clicked synchronously; the short run processes what the designer queues after
    // it.
    button->click();
    run(50);
}

// One scene control as a template stores it, its caption as typed (the live scene fills
// in scene variables where the designer shows them raw), and the size of an auto-sized
// control left out (it follows the caption shown).
struct ControlState {
    QString name;
    ComponentNode node;
    // Two states are equal only when the name and the whole captured node match.
    bool operator==(const ControlState&) const = default;
};

QList<ControlState> sceneState(QWidget* panel)
{
    QList<ControlState> states;
    // Controls are collected in the panel's child order, which the log prints as back to front, so
    // two scenes compare equal only with the same stacking.
    for (QObject* child : panel->children()) {
        auto* control = qobject_cast<TAGraphicControl*>(child);
        // Children that are not controls, have no name, or are marked as not belonging to the
        // template are skipped.
        if (!control || control->objectName().isEmpty()
            || control->property(SceneTemplateFile::kNotInTemplate).toBool())
            continue;
        ComponentNode node = ElementState::Capture(control);
        // The stored caption replaces the shown one, so the designer's raw "{主标题}" and the live
        // scene's substituted title compare equal.
        if (auto* text = qobject_cast<TATextControl*>(control))
            for (ComponentProperty& p : node.properties)
                if (p.name == "Caption")
                    p.value = StreamValue::string(text->StoredCaption());
        // An auto-sized control's size follows its shown caption, which differs between designer
        // and live scene, so Width and Height are dropped.
        if (control->AutoSize())
            std::erase_if(node.properties, [](const ComponentProperty& p) {
                return p.name == "Width" || p.name == "Height";
            });
        states.append({control->objectName(), std::move(node)});
    }
    return states;
}

QWidget* childNamed(QWidget* panel, const QString& name)
{
    // Only direct children of the panel are searched.
    return panel->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

} // namespace

int main(int argc, char** argv)
{
    ShellApplication app(argc, argv);
    QCommandLineParser options;
    shots::addFolderOptions(options, QStringLiteral(SHOTS_APP_DIR), QStringLiteral(SHOTS_DEFAULT_DIR));
    options.process(app);

    QTemporaryDir work;
    const QString out = options.value(QStringLiteral("out"));
    if (!shots::prepareFolders(work, options.value(QStringLiteral("app")), out))
        return 1;
    // All program folders point at the temporary copy, so the staged application folder is left
    // unchanged.
    appFolders() = AppFolders(work.path());
    shots::Checks checks;
    shots::Shooter pictures(out);

    return shots::sayingFailures([&] {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        // A fixed-seed sample task is created only when the copy holds no prizes.
        if (module.prizes().isEmpty()) {
            SeededRandomSource random(20261216);
            SampleTask::create(module.prizes(), module.prizeStore(), drawDatabase().connection(), random);
        }
        if (!shell.showAndLogin())
            return 1;
        TfrmMain& window = shell.mainWindow();
        TSceneObject& live = window.scene();

        // ---- the designer --------------------------------------------------------------
        SeededRandomSource random(1);
        SystemClock clock;
        FakeKeyboardState keyboard;
        ScriptedPrompts prompts;
        DrawContext context{settings(), module.prizes(), module.prizeStore(), drawDatabase().connection(),
                            shellState(), drawStatus(), appFolders(), random, clock, keyboard, prompts};
        // The pointer is declared first so the dialogs can refer to it, and set only after the
        // designer is constructed with those dialogs.
        TfrmMainDesigner* designerWindow = nullptr;
        ToolDialogs dialogs(designerWindow);
        TfrmMainDesigner designer(context, &dialogs);
        designerWindow = &designer;
        const QString name = QStringLiteral("设计演示");
        designer.setGeometry(QGuiApplication::primaryScreen()->geometry());
        designer.SetTemplateName(name);
        designer.SetBackgroundName(settings().BackgroundPicture);
        designer.FormShow();
        designer.show();
        designer.activateWindow();
        // Events sent before the designer is active could go elsewhere, so the steps wait up to
        // five seconds for activation.
        waitUntil([&] { return designer.isActiveWindow(); }, 5000);
        QWidget* panel = designer.Scene()->panel();
        TDesignerHook& hook = *designer.Hook();

        // The caption is queued before the click because adding a label asks for its text through
        // EditText.
        dialogs.texts << QStringLiteral("{主标题}");
        click(designer.btLabel);
        QWidget* label = hook.SelectionItem(0);
        checks.expect(label && label->objectName() == QStringLiteral("ALabel1"),
                      QStringLiteral("the toolbox adds ALabel1"));
        checks.expect(dialogs.Inspector() && dialogs.Inspector()->isVisible(),
                      QStringLiteral("the element inspector shows the new label"));
        pictures.shoot(nullptr, QStringLiteral("designer-00-inspector.png"));
        // Closing the inspector keeps it from covering the elements about to be dragged.
        dialogs.Inspector()->close();
        drag(label, {5, 5}, {-40, -200});   // up towards the top
        click(designer.btColorLights);
        QWidget* lights = hook.SelectionItem(0);
        checks.expect(lights && lights->objectName() == QStringLiteral("AColorLights1"),
                      QStringLiteral("the toolbox adds AColorLights1"));
        if (lights)
            drag(lights, {5, 5}, {500, -250});

        // The marquee through the context menu, opened on the background.
        const QPoint menuAt(panel->width() - 300, 120);
        // The menu is opened on whatever widget lies at that panel point, with the point mapped
        // into that widget's coordinates.
        QWidget* background = panel->childAt(menuAt);
        mouse(background, QEvent::MouseButtonPress, background->mapFrom(panel, menuAt), Qt::RightButton);
        mouse(background, QEvent::MouseButtonRelease, background->mapFrom(panel, menuAt), Qt::RightButton);
        waitUntil([&] { return designer.PopupMenu1()->isVisible(); }, 5000);
        checks.expect(designer.PopupMenu1()->isVisible(), QStringLiteral("the background opens the menu"));
        pictures.shoot(nullptr, QStringLiteral("designer-02-menu.png"));
        // The menu is hidden and the marquee text queued before triggering, as the new marquee
        // asks for its text at once.
        designer.PopupMenu1()->hide();
        dialogs.texts << QStringLiteral("恭喜各位中奖者！");
        designer.mnMarquee->trigger();
        QWidget* marquee = hook.SelectionItem(0);
        checks.expect(marquee && marquee->objectName() == QStringLiteral("AMarqueeText1"),
                      QStringLiteral("the menu adds AMarqueeText1"));

        // The rolling display: moved by a drag, resized by its bottom-right handle.
        QWidget* display = nullptr;
        // The last TATextImageList among the built-in elements becomes the display; the steps
        // below use it without a null check.
        for (QWidget* w : designer.Scene()->builtins())
            if (qobject_cast<TATextImageList*>(w))
                display = w;
        const QRect displayBefore = display->geometry();
        drag(display, {20, 20}, {30, 40});
        checks.expect(display->geometry() == displayBefore.translated(30, 40),
                      QStringLiteral("a drag moves the rolling display"));
        // Handle index 4 is the bottom-right corner; dragging it by (-60,-30) must shrink the size
        // by 60 by 30 and leave the top-left where the earlier move of (30,40) put it.
        TGrabHandle* corner = hook.HandleManager()->HandlesOf(display).value(4);
        checks.expect(corner && corner->isVisible(), QStringLiteral("the display shows its handles"));
        if (corner)
            drag(corner, {4, 4}, {-60, -30});
        const QRect displayAfter = display->geometry();
        checks.expect(displayAfter.topLeft() == displayBefore.topLeft() + QPoint(30, 40)
                          && displayAfter.size() == displayBefore.size() - QSize(60, 30),
                      QStringLiteral("its handle resizes it"));
        // The single selection and then the two-element group are set up only for the two designer
        // pictures.
        hook.SelectOnly(display);
        pictures.shoot(&designer, QStringLiteral("designer-01-selection.png"));
        hook.SelectOnly(label);
        hook.Select(lights);
        hook.ShowHandles(true);
        pictures.shoot(&designer, QStringLiteral("designer-03-group.png"));

        // The program's own dialogs, opened from the context menu on the marquee.
        const auto pictureAndCancel = [&](const QString& name) {
            // The callback copies name, as pictureAndCancel's argument is gone when the timer
            // fires; the modal dialog is active by then.
            return [&, name] {
                QWidget* dialog = QApplication::activeModalWidget();
                checks.expect(dialog != nullptr, name + QStringLiteral(" opens"));
                pictures.shoot(nullptr, name);
                if (dialog)
                    dialog->close();
            };
        };
        hook.SelectOnly(marquee);
        // The undo stack's size is noted so the cancelled text and effect dialogs can be shown to
        // add no steps.
        const int steps = designer.UndoStack()->count();
        dialogs.pictureThenCancel = pictureAndCancel(QStringLiteral("designer-04-text-dialog.png"));
        designer.mnTextEdit->trigger();
        dialogs.pictureThenCancel = pictureAndCancel(QStringLiteral("designer-05-effect-dialog.png"));
        designer.mnFontEffect->trigger();
        checks.expect(designer.UndoStack()->count() == steps, QStringLiteral("cancelled dialogs change nothing"));

        checks.expect(designer.btSave->isEnabled(), QStringLiteral("Save is enabled"));
        click(designer.btSave);
        checks.expect(designer.Saved() && QFile::exists(designer.TemplatePath()),
                      QStringLiteral("Save writes ") + designer.TemplatePath());
        for (const QString& call : prompts.calls)
            say(QStringLiteral("asked: ") + call);
        for (QWidget* w : {label, lights, marquee, display})
            if (w)
                say(QStringLiteral("%1 at %2,%3 %4x%5 %6").arg(w->objectName()).arg(w->x()).arg(w->y())
                        .arg(w->width()).arg(w->height()).arg(w->isVisible()));
        // The designed state is captured before Exit, which ends the design.
        const QList<ControlState> designed = sceneState(panel);
        click(designer.btExit);
        checks.expect(!designer.isVisible() && !designer.Designing(), QStringLiteral("Exit closes at once"));

        // ---- the live scene --------------------------------------------------------------
        settings().SceneTemplate = name;
        // The live scene loads the saved template by name, and arrange lays out its controls
        // before they are captured.
        live.setTemplateName(name);
        live.arrange();
        const QList<ControlState> shown = sceneState(live.panel());
        QStringList designedNames, shownNames;
        for (const ControlState& s : designed)
            designedNames << s.name;
        for (const ControlState& s : shown)
            shownNames << s.name;
        say(QStringLiteral("designed, back to front: ") + designedNames.join(QLatin1Char(' ')));
        checks.expect(designedNames == shownNames, QStringLiteral("the live scene has the same controls in the same order: ")
                                                       + shownNames.join(QLatin1Char(' ')));
        // Controls are matched by name; on a mismatch each differing or missing property name is
        // printed.
        for (const ControlState& s : designed) {
            const auto it = std::find_if(shown.begin(), shown.end(),
                                         [&](const ControlState& o) { return o.name == s.name; });
            checks.expect(it != shown.end() && *it == s, QStringLiteral("identical properties: ") + s.name);
            if (it != shown.end() && !(*it == s))
                for (const ComponentProperty& p : s.node.properties) {
                    const StreamValue* other = it->node.property(p.name);
                    if (!other || !(*other == p.value))
                        say(QStringLiteral("      differs: ") + QString::fromLatin1(p.name));
                }
        }

        window.activateWindow();
        waitUntil([&] { return window.isActiveWindow(); }, 5000);
        XKeyboard keys;
        // Typed keys go through the X server, so without XTEST the run fails here.
        if (!keys.available()) {
            say(QStringLiteral("needs an X display with the XTEST extension"));
            return 1;
        }
        // Ctrl+O must show the scene, and then Space must start a roll.
        keys.type(XKeyboard::Key::CtrlO);
        checks.expect(waitUntil([&] { return live.sceneShown(); }), QStringLiteral("Ctrl+O opens the task"));
        keys.type(XKeyboard::Key::Space);
        checks.expect(waitUntil([&] { return live.state() == DrawState::Rolling; }),
                      QStringLiteral("the draw key starts a roll"));
        auto* liveLabel = qobject_cast<TALabel*>(childNamed(live.panel(), QStringLiteral("ALabel1")));
        QWidget* liveLights = childNamed(live.panel(), QStringLiteral("AColorLights1"));
        QWidget* liveMarquee = childNamed(live.panel(), QStringLiteral("AMarqueeText1"));
        checks.expect(liveLabel && liveLabel->isVisibleTo(live.panel()) && liveLights
                          && liveLights->isVisibleTo(live.panel()) && liveMarquee
                          && liveMarquee->isVisibleTo(live.panel()),
                      QStringLiteral("the designed controls show during the draw"));
        // A caption still holding "{" means the scene variable was not filled in.
        checks.expect(liveLabel && !liveLabel->Caption().contains(QLatin1Char('{')),
                      QStringLiteral("the label shows the title: ") + (liveLabel ? liveLabel->Caption() : QString()));
        // The roll runs for 1.2 seconds so the picture shows it in motion.
        run(1200);
        pictures.shoot(nullptr, QStringLiteral("live-01-rolling.png"));
        // The roll is stopped and given time to leave the rolling state before the shell shuts
        // down.
        keys.type(XKeyboard::Key::Space);
        waitUntil([&] { return live.state() != DrawState::Rolling; });
        shell.shutDown();
        // The run succeeds only when every check passed and every picture was taken.
        return checks.ok() && pictures.ok() ? 0 : 1;
    });
}
