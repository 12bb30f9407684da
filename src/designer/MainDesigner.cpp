/*
 * Runs the template designer as a modal, frameless window that covers the whole screen. execute
 * shows the window and spins a local event loop until closeEvent quits it, then returns whether
 * any save succeeded. FormShow builds a fresh scene from copies of the live settings, prizes and
 * status, hands the scene's panel to a designer hook for selection and dragging, and FormClose
 * tears both down. Toolbar buttons, popup items and shortcut keys all lead to actions chosen by a
 * numeric tag. Every edit is pushed onto the undo stack, and the stack's clean state drives the
 * save button and the exit question.
 */
#include "designer/MainDesigner.h"

#include "core/FileError.h"
#include "designer/DesignCommands.h"
#include "designer/DesignerDialogs.h"
#include "designer/DesignerHook.h"
#include "designer/DesignerPlacement.h"
#include "designer/ElementState.h"
#include "graphics/ColorLights.h"
#include "graphics/GDICtrlsButton.h"
#include "graphics/GDICtrlsLabels.h"
#include "graphics/GDICtrlsPictures.h"
#include "graphics/GDIEffect.h"
#include "graphics/MarqueeText.h"
#include "graphics/SceneClasses.h"
#include "platform/Prompts.h"
#include "rtti/ComponentBinder.h"
#include "rtti/ComponentClassRegistry.h"
#include "rtti/ComponentReader.h"
#include "rtti/StreamError.h"
#include "scene/GLSceneObject.h"
#include "scene/SceneTemplateFile.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QToolButton>

namespace {


// The class of each kind of element the toolbox adds.
QByteArray classOfKind(int kind)
{
    // Kinds 1 to 5 each have a class. Any other kind, including 6 to 10, which Dispatch also
    // routes to AddElement, gives an empty name, and AddElement then does nothing.
    switch (kind) {
    case 1: return QByteArrayLiteral("TALabel");
    case 2: return QByteArrayLiteral("TAImage");
    case 3: return QByteArrayLiteral("TAMarqueeText");
    case 4: return QByteArrayLiteral("TAColorLights");
    case 5: return QByteArrayLiteral("TACouplets");
    default: return {};
    }
}

const ComponentClassRegistry& sceneRegistry()
{
    ComponentClassRegistry& registry = ComponentClassRegistry::instance();
    // The scene classes are registered only on first use, with TALabel's presence serving as the
    // sign that registration already happened.
    if (!registry.contains(QByteArrayLiteral("TALabel")))
        RegisterSceneClasses(registry);
    return registry;
}

void presetFont(TAGraphicControl* element, int size, TColor color, bool bold = false)
{
    TFont* font = element->Font();
    font->SetSize(size);
    font->SetColor(color);
    // Bold is added to the font's existing style bits rather than replacing them.
    if (bold)
        font->SetStyle(font->Style() | Vcl::fsBold);
}

} // namespace

QString TfrmMainDesigner::DeleteSystemRefusal(const QString& cname)
{
    return QStringLiteral("不能删除系统元件\"%1\"，如果不需要显示请隐藏该元件！").arg(cname);
}

QString TfrmMainDesigner::DeleteQuestion(const QString& cname)
{
    return QStringLiteral("确认删除当前\"%1\"元件？").arg(cname);
}

QString TfrmMainDesigner::CopySystemRefusal()
{
    return QStringLiteral("不能复制系统元件，只允许复制自定义元件！");
}

QString TfrmMainDesigner::SaveQuestion() { return QStringLiteral("是否保存当前更改内容？"); }

TfrmMainDesigner::TfrmMainDesigner(const DrawContext& context, DesignerDialogs* dialogs,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint),
      m_live(context),
      m_settings(context.settings), m_prizes(context.prizes), m_status(context.status),
      m_ctx{m_settings, m_prizes, context.prizeStore, context.db, m_shell, m_status,
            context.folders, context.random, context.clock, context.keyboard, context.prompts},
      m_dialogs(dialogs), m_nextPlacement(DesignerPlacement::kHome)
{
    // Without injected dialogs, the window owns a standard set, and m_dialogs points into
    // m_ownDialogs for as long as the window lives.
    if (!m_dialogs) {
        m_ownDialogs = std::make_unique<StandardDesignerDialogs>();
        m_dialogs = m_ownDialogs.get();
    }
    setWindowTitle(QStringLiteral("抽奖界面设计"));
    setObjectName(QStringLiteral("frmMainDesigner"));
    setFocusPolicy(Qt::StrongFocus);
    buildPopupMenu();
    buildCoolBar();
    btPaste->setEnabled(false);
    // A change of the clean state only updates the save button.
    connect(&m_undo, &QUndoStack::cleanChanged, this, [this] { updateSaveButton(); });
    // Undo and redo change elements without going through the inspector, so each index change
    // re-snapshots the selection and notifies the dialogs.
    connect(&m_undo, &QUndoStack::indexChanged, this, [this] {
        updateSaveButton();
        snapshotSelection();
        m_dialogs->SelectionChanged();
    });
    selectionButtons(false);
    updateSaveButton();
}

TfrmMainDesigner::~TfrmMainDesigner()
{
    FormClose();
}

// ---- run --------------------------------------------------------------------------

bool TfrmMainDesigner::execute(const QString& templateName, const QString& backgroundName)
{
    SetTemplateName(templateName);
    SetBackgroundName(backgroundName);
    // Covers the primary screen; if there is no screen, the geometry is left as it is.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        setGeometry(screen->geometry());
    setWindowModality(Qt::ApplicationModal);
    FormShow();
    show();
    activateWindow();
    setFocus();
    QEventLoop loop;
    m_loop = &loop;
    // The loop runs only if the window actually became visible; closeEvent ends it through m_loop.
    if (isVisible())
        loop.exec();
    m_loop = nullptr;
    // True if any save succeeded during this run, even when later edits were discarded on exit.
    return m_saved;
}

QString TfrmMainDesigner::TemplatePath() const
{
    // The name is appended directly, so the templates folder string must end in a separator for
    // the file to land inside it.
    return m_ctx.folders.templatesFolder() + m_templateName;
}

void TfrmMainDesigner::FormShow()
{
    // Calling FormShow again tears down the previous scene first, so at most one scene and one
    // hook exist at a time.
    if (m_scene)
        FormClose();
    // The scene works on fresh copies of the live state each time.
    m_settings = m_live.settings;
    m_prizes = m_live.prizes;
    m_status = m_live.status;
    m_scene = std::make_unique<TSceneObject>(this, m_ctx, nullptr, nullptr);
    m_scene->setTemplateName(m_templateName);
    m_scene->setBackgroundName(m_backgroundName);
    m_scene->applyAppearance(true);   // the background and the template
    m_scene->preview();               // the built-in elements show sample content
    QWidget* panel = m_scene->panel();

    // The background is the panel child flagged as not belonging to the template; if several
    // children are flagged, the last one found wins.
    m_background = nullptr;
    for (QObject* child : panel->children())
        if (auto* w = qobject_cast<QWidget*>(child);
            w && w->property(SceneTemplateFile::kNotInTemplate).toBool())
            m_background = w;

    // The hook gets the undo stack and the prompts, and below it learns the background and the
    // popup menu before design begins.
    m_hook = std::make_unique<TDesignerHook>(this, panel, &m_undo, &m_ctx.prompts);
    m_hook->SetBackground(m_background);
    m_hook->SetPopupMenu(m_popup);
    connect(m_hook.get(), &TDesignerHook::DoubleClicked, this, [this] { m_dialogs->ShowInspector(); });
    connect(m_hook.get(), &TDesignerHook::Selecting, this, [this] { selectionButtons(true); });
    connect(m_hook.get(), &TDesignerHook::SelectionEmpty, this, [this] { selectionButtons(false); });
    connect(m_hook.get(), &TDesignerHook::SelectionChanged, this, [this] {
        snapshotSelection();
        m_dialogs->SelectionChanged();
    });
    // Only children that the hook counts as elements get the resize event filter.
    for (QObject* child : panel->children())
        if (auto* w = qobject_cast<QWidget*>(child); m_hook->IsElement(w))
            hookElement(w);
    m_hook->BeginDesign();
    keepButtonsOnTop();

    // The tool bar spans the bottom edge, CoolBarHeight tall, and is raised above the scene
    // elements.
    CoolBar1->setGeometry(0, height() - CoolBarHeight, width(), CoolBarHeight);
    CoolBar1->raise();
    CoolBar1->show();
    m_saved = false;
    m_pasteOffset = false;
    // Each session starts with an empty history marked clean, so the save button stays off until
    // the first edit.
    m_undo.clear();
    m_undo.setClean();
    selectionButtons(false);
    updateSaveButton();
}

void TfrmMainDesigner::FormClose()
{
    if (!m_scene)
        return;
    // Nothing may point into the elements once they go.
    m_dialogs->ClearInspector();
    m_dialogs->CloseInspector();
    if (m_hook)
        m_hook->EndDesign();
    m_hook.reset();
    m_selectionStates.clear();
    m_undo.clear();   // frees the deleted elements it kept
    // The scene goes last, once the hook, the snapshots and the undo commands no longer refer to
    // its elements.
    m_scene.reset();
}

void TfrmMainDesigner::closeEvent(QCloseEvent* event)
{
    // Closed from outside (the window manager): ask as Exit does.
    if (m_scene && !m_closing && !confirmExit()) {
        event->ignore();
        return;
    }
    // m_closing is set by btExitClick, which has already asked, so the question is not repeated.
    // Past that check, the scene is torn down and execute's loop is ended.
    FormClose();
    event->accept();
    if (m_loop)
        m_loop->quit();
}

// ---- elements -----------------------------------------------------------------------

bool TfrmMainDesigner::IsSystemElement(const QWidget* control) const
{
    // The scene's built-in elements count as system elements, and these can be neither deleted nor
    // copied.
    return m_scene && control && m_scene->builtins().contains(const_cast<QWidget*>(control));
}

QList<QWidget*> TfrmMainDesigner::Selection() const
{
    QList<QWidget*> list;
    // Null entries from the hook are skipped, so the list can be shorter than SelectionCount.
    for (int i = 0; m_hook && i < m_hook->SelectionCount(); ++i)
        if (QWidget* w = m_hook->SelectionItem(i))
            list << w;
    return list;
}

QWidget* TfrmMainDesigner::firstSelected() const
{
    return m_hook && m_hook->SelectionCount() > 0 ? m_hook->SelectionItem(0) : nullptr;
}

void TfrmMainDesigner::hookElement(QWidget* element)
{
    element->installEventFilter(this);
}

bool TfrmMainDesigner::eventFilter(QObject* watched, QEvent* event)
{
    // An element that sizes itself moves its handles with it.
    if (event->type() == QEvent::Resize && m_hook && !m_hook->Moving()
        && m_hook->IsSelected(qobject_cast<QWidget*>(watched)))
        m_hook->ShowHandles(true);
    // The event is never consumed, so the element still receives its resize; no handle update
    // happens while the hook reports Moving().
    return QWidget::eventFilter(watched, event);
}

void TfrmMainDesigner::forgetElement(QWidget* element)
{
    if (!m_hook)
        return;
    // Passed to the presence command as its forget hook. An element that leaves the panel is
    // dropped from the selection if it was selected, the handles are shown again, and the dialogs
    // are notified in either case.
    const int index = int(Selection().indexOf(element));
    if (index >= 0) {
        m_hook->Deselect(index);
        m_hook->ShowHandles(true);
    }
    m_dialogs->SelectionChanged();
}

void TfrmMainDesigner::adoptElement(QWidget* element)
{
    hookElement(element);
    if (m_hook)
        m_hook->Adopt(element);
}

QWidget* TfrmMainDesigner::createElement(const QByteArray& className)
{
    if (!m_scene || className.isEmpty())
        return nullptr;
    // The registry creates the object with the panel as its parent; anything that is not a widget
    // is deleted and nullptr is returned.
    QObject* object = sceneRegistry().create(className, m_scene->panel());
    auto* element = qobject_cast<QWidget*>(object);
    if (!element) {
        delete object;
        return nullptr;
    }
    element->setObjectName(DesignerPlacement::UniqueComponentName(
        QString::fromLatin1(className), [&] {
            QStringList taken;
            for (QObject* child : m_scene->panel()->children())
                if (child != element && !child->objectName().isEmpty())
                    taken << child->objectName();
            return taken;
        }()));
    element->show();
    return element;
}

QPoint TfrmMainDesigner::takePlacement()
{
    // Returns the current point and advances the stored one for the next call, wrapping against
    // this window's size.
    const QPoint point = m_nextPlacement;
    m_nextPlacement = DesignerPlacement::Advance(m_nextPlacement, size());
    return point;
}

void TfrmMainDesigner::keepButtonsOnTop()
{
    // The live scene raises its buttons after loading a template: show them so here.
    for (QWidget* element : m_scene->builtins())
        if (qobject_cast<TAButton*>(element))
            element->raise();
    // The handles are shown again after the buttons are raised, with false passed while the hook
    // is moving.
    if (m_hook)
        m_hook->ShowHandles(!m_hook->Moving());
}

void TfrmMainDesigner::pushPresence(const QString& text, QWidget* element, bool added)
{
    // The command gets callbacks into this window rather than the hook itself, so undo and redo
    // can remove or re-adopt the element. For the command, the background also counts as an
    // element.
    DesignSceneHooks hooks;
    hooks.forget = [this](QWidget* w) { forgetElement(w); };
    hooks.adopt = [this](QWidget* w) { adoptElement(w); };
    hooks.isElement = [this](const QWidget* w) {
        return w == m_background.data() || (m_hook && m_hook->IsElement(w));
    };
    // QUndoStack::push runs the command's redo at once.
    m_undo.push(new TElementPresenceCommand(text, m_scene->panel(), element, added, std::move(hooks)));
}

void TfrmMainDesigner::btLabelClick()
{
    // All toolbox buttons share this slot and carry their element kind in the tag property.
    if (const QObject* source = sender())
        AddElement(source->property(TagProperty).toInt());
}

void TfrmMainDesigner::AddElement(int kind)
{
    const QByteArray className = classOfKind(kind);
    // An unknown kind, or having no scene, does nothing.
    if (!m_scene || className.isEmpty())
        return;
    QString text;
    QString picture;
    switch (kind) {
    case 1:
        // Cancelling a dialog stops before any element is created. Kinds 3 and 5 open the text
        // editor with preset text, and kind 4 asks nothing.
        if (!m_dialogs->EditText(this, text))
            return;
        break;
    case 2:
        if (!m_dialogs->ChoosePicture(this, picture))
            return;
        break;
    case 3:
        text = QStringLiteral("滚动文字");
        if (!m_dialogs->EditText(this, text))
            return;
        break;
    case 5:
        text = QStringLiteral("新春大吉鸿运开");
        if (!m_dialogs->EditText(this, text))
            return;
        break;
    default:
        break;
    }
    QWidget* element = createElement(className);
    if (!element)
        return;
    // Each class gets its display name, the text or picture chosen above, and its starting look.
    if (auto* label = qobject_cast<TALabel*>(element)) {
        label->SetCName(QStringLiteral("文字"));
        label->SetCaption(text);
        label->SetAutoSize(true);
        presetFont(label, 30, 0xFFFFFF);
    } else if (auto* image = qobject_cast<TAImage*>(element)) {
        image->SetCName(QStringLiteral("图片"));
        image->SetPictureName(picture);
        image->SetAutoSize(true);
        image->SetStretch(true);
        image->SetProportional(true);
    } else if (auto* marquee = qobject_cast<TAMarqueeText*>(element)) {
        marquee->SetCName(QStringLiteral("滚动文字"));
        marquee->SetCaption(text);
        presetFont(marquee, 30, 0xFFFFFF);
        marquee->MarqueeLace()->SetWidth(2);
    } else if (auto* lights = qobject_cast<TAColorLights*>(element)) {
        lights->SetCName(QStringLiteral("彩灯"));
    } else if (auto* couplets = qobject_cast<TACouplets*>(element)) {
        couplets->SetCName(QStringLiteral("对联"));
        couplets->SetCaption(text);
        couplets->SetAutoSize(true);
        presetFont(couplets, 35, 0x005CC5FC, true);
        couplets->Effect()->Shadow()->SetEnabled(true);
        couplets->Effect()->Shadow()->SetOffsetX(3);
        couplets->Effect()->Shadow()->SetOffsetY(2);
        couplets->SetOutLineVisible(true);
        couplets->SetOutLineColor(0x0000FFFF);
    }
    // The element is positioned, layered and adopted before the push, then selected alone with the
    // inspector opened on it.
    element->move(takePlacement());
    keepButtonsOnTop();
    adoptElement(element);
    const auto* graphic = qobject_cast<TAGraphicControl*>(element);
    pushPresence(QStringLiteral("添加") + (graphic ? graphic->CName() : QString()), element, true);
    m_hook->SelectOnly(element);
    m_dialogs->ShowInspector();
}

void TfrmMainDesigner::btEditClick()
{
    if (m_scene)
        m_dialogs->ShowInspector();
}

void TfrmMainDesigner::btDeleteClick()
{
    QWidget* element = firstSelected();
    if (!element)
        return;
    const auto* graphic = qobject_cast<TAGraphicControl*>(element);
    const QString cname = graphic ? graphic->CName() : QString();
    // Built-in elements are refused outright, and the user must confirm before anything changes.
    if (IsSystemElement(element)) {
        m_ctx.prompts.InfoBox(DeleteSystemRefusal(cname));
        return;
    }
    if (!m_ctx.prompts.AskYesNo(DeleteQuestion(cname), MessageIcon::Question))
        return;
    // The inspector is closed before the element leaves the scene.
    m_dialogs->CloseInspector();
    // The element lives on in the undo step, so the deletion can be undone.
    pushPresence(QStringLiteral("删除元件"), element, false);
}

void TfrmMainDesigner::btCopyClick()
{
    QWidget* element = firstSelected();
    if (!element)
        return;
    if (IsSystemElement(element)) {
        m_ctx.prompts.InfoBox(CopySystemRefusal());
        return;
    }
    // The whole stream and the exact class name are kept, and later placements continue from the
    // copied element's position.
    m_clipboard = ComponentBinder::save(element);
    m_clipboardClass = element->metaObject()->className();
    m_nextPlacement = element->pos();
    btPaste->setEnabled(true);
    // Even the first paste after a copy is stepped away from the original: a copy at (300,400)
    // pastes at (320,420).
    m_pasteOffset = true;
}

void TfrmMainDesigner::btPasteClick()
{
    if (!m_scene || m_clipboardClass.isEmpty())
        return;
    QWidget* element = createElement(m_clipboardClass);
    if (!element)
        return;
    // createElement already chose a unique name; it is saved here and set back after the load.
    const QString name = element->objectName();
    try {
        ComponentReadOptions options;
        options.applyName = false;   // the copy is named by the designer
        ComponentBinder::load(m_clipboard, element, options);
    } catch (const StreamError& e) {
        // On a bad stream, the half-built element is deleted before it is adopted or pushed, so
        // the undo stack never sees it.
        delete element;
        m_ctx.prompts.InfoBox(e.message());
        return;
    }
    element->setObjectName(name);
    if (m_pasteOffset) {
        m_nextPlacement = DesignerPlacement::Advance(m_nextPlacement, size());
        element->move(m_nextPlacement);
    } else {
        // The first paste of a run keeps the stored position; later ones step on.
        m_pasteOffset = true;
    }
    keepButtonsOnTop();
    adoptElement(element);
    pushPresence(QStringLiteral("粘贴元件"), element, true);
    m_hook->SelectOnly(element);
}

void TfrmMainDesigner::changeSelected(const QString& text,
                                      const std::function<void(QWidget*)>& change,
                                      const QList<QWidget*>& elements)
{
    // States are captured before the change and compared after it; if nothing differs, nothing is
    // pushed.
    const QList<QPair<QWidget*, ComponentNode>> before = CaptureStates(elements);
    for (QWidget* element : elements)
        change(element);
    PushPropertyChange(text, before);
}

QList<QPair<QWidget*, ComponentNode>> TfrmMainDesigner::CaptureStates(const QList<QWidget*>& elements)
{
    QList<QPair<QWidget*, ComponentNode>> states;
    // Null entries are skipped.
    for (QWidget* element : elements)
        if (element)
            states.append({element, ElementState::Capture(element)});
    return states;
}

bool TfrmMainDesigner::PushPropertyChange(const QString& text,
                                          const QList<QPair<QWidget*, ComponentNode>>& before)
{
    QList<TElementStateCommand::Change> changes = TElementStateCommand::Since(before);
    // Returns false and pushes nothing when Since reports no changes.
    if (changes.isEmpty())
        return false;
    m_undo.push(new TElementStateCommand(text, std::move(changes)));
    return true;
}

void TfrmMainDesigner::snapshotSelection()
{
    // Keeps the selection's current state as the before-state for PropertiesEdited. It is retaken
    // whenever the selection or the undo index changes.
    m_selectionStates.clear();
    for (QWidget* element : Selection())
        m_selectionStates.append({element, ElementState::Capture(element)});
}

void TfrmMainDesigner::PropertiesEdited()
{
    // Entries whose element has gone since the snapshot are skipped.
    QList<QPair<QWidget*, ComponentNode>> before;
    for (const auto& [element, state] : std::as_const(m_selectionStates))
        if (element)
            before.append({element.data(), state});
    // A successful push changes the undo index, which retakes the snapshot, so the next edit is
    // compared with this one's result.
    if (!PushPropertyChange(QStringLiteral("修改属性"), before))
        return;
    if (m_hook)
        m_hook->ShowHandles(!m_hook->Moving());   // a size may have changed
}

void TfrmMainDesigner::restack(bool front)
{
    if (!m_scene || Selection().isEmpty())
        return;
    QWidget* panel = m_scene->panel();
    // The full stacking order is recorded before and after, so the command can restore either one.
    const QList<QPointer<QWidget>> before = TZOrderCommand::Order(panel);
    m_hook->BringSelection(front);
    if (front)
        keepButtonsOnTop();   // scene buttons always stay on top
    else if (m_background)
        m_background->lower();
    m_hook->ShowHandles(true);
    const QList<QPointer<QWidget>> after = TZOrderCommand::Order(panel);
    // Handles come and go: compare the elements only.
    auto elements = [this](const QList<QPointer<QWidget>>& order) {
        QList<QWidget*> list;
        for (const QPointer<QWidget>& w : order)
            if (m_hook->IsElement(w))
                list << w;
        return list;
    };
    // Nothing is pushed when the elements' order is unchanged, for example when bringing forward
    // an element that is already on top.
    if (elements(before) != elements(after))
        m_undo.push(new TZOrderCommand(front ? QStringLiteral("元件置前") : QStringLiteral("元件置后"),
                                       panel, before, after));
}

void TfrmMainDesigner::btFrontClick() { restack(true); }
void TfrmMainDesigner::btBackClick() { restack(false); }

void TfrmMainDesigner::toggleHidden()
{
    // Each selected element is flipped on its own, so a mixed selection swaps states instead of
    // all ending up hidden.
    changeSelected(QStringLiteral("隐藏元件"), [](QWidget* w) {
        if (auto* e = qobject_cast<TAGraphicControl*>(w))
            e->SetUserVisible(!e->UserVisible());
    }, Selection());
}

void TfrmMainDesigner::toggleLocked()
{
    changeSelected(QStringLiteral("锁定元件"), [](QWidget* w) {
        if (auto* e = qobject_cast<TAGraphicControl*>(w))
            e->SetLocked(!e->Locked());
    }, Selection());
}

void TfrmMainDesigner::pasteAttributes()
{
    if (m_clipboardClass.isEmpty())
        return;
    ComponentNode copied;
    try {
        // A clipboard that cannot be parsed does nothing.
        copied = ComponentReader::fromBytes(m_clipboard);
    } catch (const StreamError&) {
        return;
    }
    QList<QWidget*> targets;
    // Only selected elements of exactly the copied class receive the state.
    for (QWidget* w : Selection())
        if (w->metaObject()->className() == m_clipboardClass)
            targets << w;
    changeSelected(QStringLiteral("粘贴元件属性"), [&copied](QWidget* w) {
        // Each element keeps its own position: it is moved back after the restore, and a
        // StreamError for one element does not stop the others.
        const QPoint at = w->pos();
        try {
            ElementState::Restore(w, copied);
        } catch (const StreamError&) {
        }
        w->move(at);
    }, targets);
}

void TfrmMainDesigner::editText()
{
    auto* element = qobject_cast<TATextControl*>(firstSelected());
    if (!element)
        return;
    // The stored caption seeds the editor, and the change goes through changeSelected so it can be
    // undone.
    QString text = element->StoredCaption();
    if (!m_dialogs->EditText(this, text))
        return;
    changeSelected(QStringLiteral("修改文本"),
                   [&text](QWidget* w) { static_cast<TATextControl*>(w)->SetCaption(text); },
                   {element});
}

void TfrmMainDesigner::choosePicture()
{
    auto* element = qobject_cast<TAImage*>(firstSelected());
    if (!element)
        return;
    QString picture = element->PictureName();
    if (!m_dialogs->ChoosePicture(this, picture))
        return;
    changeSelected(QStringLiteral("选择图片"),
                   [&picture](QWidget* w) { static_cast<TAImage*>(w)->SetPictureName(picture); },
                   {element});
}

void TfrmMainDesigner::editFont()
{
    auto* element = qobject_cast<TAEffectText*>(firstSelected());
    if (!element)
        return;
    // The dialog edits a detached copy, so cancelling leaves the element untouched.
    TFont font;
    font.Assign(element->Font());
    if (!m_dialogs->ChooseFont(this, font))
        return;
    changeSelected(QStringLiteral("设置字体格式"),
                   [&font](QWidget* w) { static_cast<TAEffectText*>(w)->SetFont(&font); },
                   {element});
}

void TfrmMainDesigner::editFontEffect()
{
    auto* element = qobject_cast<TAEffectText*>(firstSelected());
    if (!element)
        return;
    // The font and effect are edited as detached copies, so cancelling leaves the element
    // untouched.
    TFont font;
    font.Assign(element->Font());
    TAEffect effect;
    effect.Assign(element->Effect());
    if (!m_dialogs->EditFontEffect(this, font, effect))
        return;
    // The command applies the effect; the inspector's editor applies the font too.
    changeSelected(QStringLiteral("设置字体特效"), [&effect](QWidget* w) {
        auto* e = static_cast<TAEffectText*>(w);
        e->SetEffect(&effect);
        e->update();
    }, {element});
}

// ---- menu and keys ------------------------------------------------------------------

void TfrmMainDesigner::mnEditClick()
{
    if (const QObject* source = sender())
        Dispatch(source->property(TagProperty).toInt());
}

void TfrmMainDesigner::Dispatch(int tag)
{
    // Tags 1 to 10 add elements, the teens edit, the twenties delete, copy or paste, and the
    // thirties restack, hide or lock; any other tag is ignored.
    if (tag >= 1 && tag <= 10) {
        AddElement(tag);
        return;
    }
    switch (tag) {
    case 11: btEditClick(); break;
    case 12: editText(); break;
    case 13: choosePicture(); break;
    case 14: editFont(); break;
    case 15: editFontEffect(); break;
    case 21: btDeleteClick(); break;
    case 22: btCopyClick(); break;
    case 23: btPasteClick(); break;
    case 24: pasteAttributes(); break;
    case 31: btFrontClick(); break;
    case 32: btBackClick(); break;
    case 33: toggleHidden(); break;
    case 34: toggleLocked(); break;
    default: break;
    }
}

void TfrmMainDesigner::PopupMenu1Popup()
{
    QWidget* first = firstSelected();
    const auto* element = qobject_cast<const TAGraphicControl*>(first);
    // The menu mirrors the first selected element and the tool buttons, recomputed each time it
    // opens.
    mnHide->setChecked(element && !element->UserVisible());
    mnLocked->setChecked(element && element->Locked());
    // Text editing is offered for text controls except TBLabel.
    mnTextEdit->setVisible(qobject_cast<const TATextControl*>(first)
                           && !qobject_cast<const TBLabel*>(first));
    mnImageEdit->setVisible(qobject_cast<const TAImage*>(first) != nullptr);
    const bool effectText = qobject_cast<const TAEffectText*>(first) != nullptr;
    mnFont->setVisible(effectText);
    mnFontEffect->setVisible(effectText);
    mnDelete->setEnabled(btDelete->isEnabled());
    mnFront->setEnabled(btFront->isEnabled());
    mnBack->setEnabled(btBack->isEnabled());
    mnCopy->setEnabled(btCopy->isEnabled());
    mnPaste->setEnabled(btPaste->isEnabled());
    mnHide->setEnabled(mnDelete->isEnabled());
    mnLocked->setEnabled(mnDelete->isEnabled());
    // Pasting attributes requires the first selected element to be of exactly the copied class.
    mnPasteAttrib->setEnabled(first && !m_clipboardClass.isEmpty()
                              && first->metaObject()->className() == m_clipboardClass);
}

void TfrmMainDesigner::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    if (!m_scene)
        return;
    if (key == Qt::Key_Escape) {
        // Escape only clears the selection.
        m_hook->ClearSelection();
        return;
    }
    // Only Shift, Ctrl and Alt are kept, so a keypad modifier, for example, does not stop a
    // shortcut from matching.
    const QKeySequence pressed(QKeyCombination(
        shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), Qt::Key(key)));
    // Popup menu shortcuts are checked before undo and redo, so a menu item bound to Ctrl+Z would
    // take precedence.
    for (QAction* item : m_popup->actions()) {
        if (item->menu() || item->isSeparator() || item->shortcut().isEmpty())
            continue;
        if (item->shortcut() == pressed) {
            Dispatch(item->property(TagProperty).toInt());
            return;
        }
    }
    if (pressed == QKeySequence(Qt::CTRL | Qt::Key_Z))
        m_undo.undo();
    else if (pressed == QKeySequence(Qt::CTRL | Qt::Key_Y))
        m_undo.redo();
}

void TfrmMainDesigner::keyPressEvent(QKeyEvent* event)
{
    FormKeyDown(event->key(), event->modifiers());
    // Every key is accepted, so none reaches a parent widget.
    event->accept();
}

// ---- save and exit ------------------------------------------------------------------

void TfrmMainDesigner::selectionButtons(bool any)
{
    // Paste is not among these buttons, because it depends on the clipboard rather than the
    // selection.
    for (QToolButton* b : {btDelete, btCopy, btFront, btBack})
        b->setEnabled(any);
}

void TfrmMainDesigner::updateSaveButton()
{
    // Saving is offered only while the undo stack differs from its clean point; undoing back to
    // that point disables the button again.
    btSave->setEnabled(m_scene && !m_undo.isClean());
}

bool TfrmMainDesigner::saveTemplate()
{
    if (!m_scene)
        return false;
    // The name is typed by the operator: it must stay a file of the templates folder.
    if (!SceneTemplateFile::isValidTemplateName(m_templateName)) {
        m_ctx.prompts.InfoBox(QStringLiteral("模板名称无效：%1").arg(m_templateName),
                              MessageIcon::Error);
        return false;
    }
    try {
        // A fresh application folder may not have its templates folder yet.
        QDir().mkpath(m_ctx.folders.templatesFolder());
        m_scene->saveTemplate(TemplatePath());
    } catch (const FileError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    } catch (const StreamError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
        return false;
    }
    // The handles left the panel's stacking order untouched; put them back in front.
    if (m_hook)
        m_hook->ShowHandles(!m_hook->Moving());
    // After a successful write, the current index becomes the clean point, so confirmExit stops
    // asking.
    m_undo.setClean();
    m_saved = true;
    updateSaveButton();
    return true;
}

void TfrmMainDesigner::btSaveClick() { saveTemplate(); }

bool TfrmMainDesigner::confirmExit()
{
    // With the save button off there are no unsaved edits, so the exit goes ahead without a
    // question.
    if (!btSave->isEnabled())
        return true;
    switch (m_ctx.prompts.AskYesNoCancel(SaveQuestion())) {
    case PromptAnswer::Yes:
        // A failed save keeps the window open, so nothing designed is lost.
        return saveTemplate();
    case PromptAnswer::No:
        return true;
    case PromptAnswer::Cancel:
        break;
    }
    // Cancel keeps the window open.
    return false;
}

void TfrmMainDesigner::btExitClick()
{
    if (!confirmExit())
        return;
    // m_closing tells closeEvent that the question was already asked; it is reset once close()
    // returns.
    m_closing = true;
    FormClose();
    close();
    m_closing = false;
}
