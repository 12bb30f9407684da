/*
 * Turns a scene panel and its child widgets into an editable design surface by filtering their
 * input events. BeginDesign installs the filter on the window, the panel, the background and each
 * element with all its descendants. eventFilter credits each event to the window, the panel or the
 * top-level element holding the widget, then dispatches it to MouseDown, MouseMove, MouseUp,
 * DblClick or KeyDown. A move or handle resize records the affected bounds in m_gesture when it
 * starts; endGesture compares them at the end and pushes one TBoundsCommand for the elements that
 * changed. The selection is a list of guarded pointers kept in step with the handle manager, and
 * pruneFreed drops entries whose widget is destroyed.
 */
#include "designer/DesignerHook.h"

#include "designer/GrabHandle.h"
#include "graphics/GDICtrlsBase.h"
#include "platform/Prompts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QRubberBand>
#include <QUndoStack>
#include <QUuid>

namespace {
// Consecutive arrow-key steps on the same elements join into one undo entry.
constexpr int kArrowMergeId = 0x4D4F;

// Builds an undo entry whose before and after are both the current geometry, plus the auto-size
// state for graphic controls. Callers overwrite `after` once the change is made, so an untouched
// entry compares equal and is left out.
TBoundsCommand::Entry entryFor(QWidget* control)
{
    TBoundsCommand::Entry e;
    e.control = control;
    e.before = e.after = control->geometry();
    if (auto* element = qobject_cast<TAGraphicControl*>(control))
        e.autoSizeBefore = e.autoSizeAfter = element->AutoSize();
    return e;
}
} // namespace

QString TDesignerHook::UniqueName(const QString& base)
{
    // Id128 gives the GUID as 32 hex digits with no braces or dashes, and toUpper turns them to
    // upper case.
    return base + QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString TDesignerHook::MoveText() { return QStringLiteral("移动"); }
QString TDesignerHook::ResizeText() { return QStringLiteral("调整大小"); }
QString TDesignerHook::AutoSizeQuestion()
{
    return QStringLiteral("当前元件已设置为自动大小，是否取消自动大小设置？");
}

TDesignerHook::TDesignerHook(QWidget* designedForm, QWidget* rootContainer,
                             QUndoStack* undoStack, Prompts* prompts, QObject* parent)
    : QObject(parent), m_form(designedForm), m_root(rootContainer), m_undo(undoStack),
      m_prompts(prompts), m_handles(std::make_unique<TGrabHandleManager>(this))
{
    // The connection exists only when an undo stack was given, and it reacts to every index
    // change, including the pushes this class makes itself.
    if (m_undo) {
        // Undo and redo change bounds as much as the gesture did.
        connect(m_undo, &QUndoStack::indexChanged, this, [this] {
            m_modified = true;
            // endGesture pushes while m_moving is still true, so the handles are not shown
            // mid-gesture; SetMoving(false) shows them right after.
            if (!m_moving)
                ShowHandles(true);
            emit DesignModified();
        });
    }
}

TDesignerHook::~TDesignerHook()
{
    // Ending the design first restores the cursor and removes the filters; clearing the list
    // directly then emits no selection signals during destruction.
    if (m_designing)
        EndDesign();
    m_selection.clear();
    m_handles.reset();
}

bool TDesignerHook::IsElement(const QWidget* control) const
{
    // Only direct children of the panel count, and the grab handles, the rubber band and the
    // background are excluded. A null control or a missing panel gives false.
    return control && m_root && control->parentWidget() == m_root
        && !qobject_cast<const TGrabHandle*>(control) && control != m_bandWidget
        && control != m_background;
}

bool TDesignerHook::isBackground(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Covers widgets nested inside the background too, so a click on any of its children counts as
    // a click on the bare panel.
    return m_background && w && (w == m_background || m_background->isAncestorOf(w));
}

QWidget* TDesignerHook::elementOf(QObject* watched) const
{
    auto* w = qobject_cast<QWidget*>(watched);
    // Walks up to the widget whose parent is the panel, so input on a nested child is credited to
    // its top-level element. The result is null if the chain ends first or the widget found is not
    // an element.
    while (w && w->parentWidget() != m_root)
        w = w->parentWidget();
    return IsElement(w) ? w : nullptr;
}

void TDesignerHook::watch(QWidget* widget)
{
    widget->installEventFilter(this);
    // Every descendant gets the filter as well, because Qt delivers mouse events to the innermost
    // widget under the cursor, and a nested child would otherwise take the click itself.
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

void TDesignerHook::unwatch(QWidget* widget)
{
    widget->removeEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->removeEventFilter(this);
}

void TDesignerHook::BeginDesign()
{
    if (m_designing || !m_form || !m_root)
        return;
    // The flag is set before adopting the children, because Adopt refuses every element while
    // m_designing is false.
    m_designing = true;
    m_form->installEventFilter(this);
    m_root->installEventFilter(this);
    if (m_background)
        watch(m_background);
    for (QWidget* child : m_root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (IsElement(child))
            Adopt(child);
}

void TDesignerHook::Adopt(QWidget* element)
{
    if (!m_designing || !IsElement(element))
        return;
    watch(element);
    // Widgets that are not graphic controls are only watched and get no designing flag.
    if (auto* graphic = qobject_cast<TAGraphicControl*>(element))
        graphic->SetDesigning(true);
}

void TDesignerHook::EndDesign()
{
    if (!m_designing)
        return;
    // Balances the override cursor set by a move whose release never arrived.
    if (m_cursorSet)
        QApplication::restoreOverrideCursor();
    m_cursorSet = false;
    // A running move or band is dropped without pushing an undo entry. The selection is cleared
    // while the filters are still in place, and only then are the filters removed and the graphic
    // controls told that design has ended.
    m_gesture.clear();
    SetMoving(false);
    m_banding = false;
    if (m_bandWidget)
        m_bandWidget->hide();
    ClearSelection();
    if (m_form)
        m_form->removeEventFilter(this);
    if (m_root) {
        m_root->removeEventFilter(this);
        if (m_background)
            unwatch(m_background);
        for (QWidget* child : m_root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!IsElement(child))
                continue;
            unwatch(child);
            if (auto* graphic = qobject_cast<TAGraphicControl*>(child))
                graphic->SetDesigning(false);
        }
    }
    m_designing = false;
    if (m_form)
        m_form->update();
}

bool TDesignerHook::IsSelected(const QWidget* control) const
{
    // Compares addresses, so an entry whose guard has gone null matches a null argument.
    for (const QPointer<QWidget>& p : m_selection)
        if (p == control)
            return true;
    return false;
}

bool TDesignerHook::Select(QWidget* control)
{
    // The scene panel and the window are never selected (they could then be moved
    // or deleted); nor is anything already selected.
    if (!IsElement(control) || control->isHidden() || IsSelected(control))
        return false;
    // Selecting fires before the element joins the list, so a listener still sees the previous
    // selection.
    emit Selecting(control);
    m_selection.append(control);
    m_handles->CreateHandles(control);
    // An element freed elsewhere leaves neither a dangling entry nor stray handles.
    connect(control, &QObject::destroyed, this, &TDesignerHook::pruneFreed,
            Qt::UniqueConnection);
    control->update();
    emit SelectionChanged();
    return true;
}

void TDesignerHook::Deselect(int index)
{
    // Out-of-range indices are ignored, which also covers the -1 that indexOf returns for an
    // element that is not selected.
    if (index < 0 || index >= m_selection.size())
        return;
    QPointer<QWidget> control = m_selection.takeAt(index);
    m_handles->FreeHandles(control);
    if (control) {
        // The destroyed connection is dropped, so deleting an element after it was deselected does
        // not reach pruneFreed.
        disconnect(control, &QObject::destroyed, this, &TDesignerHook::pruneFreed);
        control->update();
    }
    emit SelectionChanged();
    // SelectionEmpty follows SelectionChanged only when the last element leaves.
    if (m_selection.isEmpty())
        emit SelectionEmpty();
}

void TDesignerHook::pruneFreed(QObject* gone)
{
    // A widget announces its end before its guards clear: match it by address and
    // leave the half-destroyed object alone otherwise.
    bool removed = false;
    // Walks backwards so removeAt does not shift entries still to be checked. Entries whose guard
    // already went null are dropped as well.
    for (int i = int(m_selection.size()) - 1; i >= 0; --i) {
        if (m_selection[i] && m_selection[i].data() != gone)
            continue;
        m_handles->FreeHandles(m_selection[i]);
        m_selection.removeAt(i);
        removed = true;
    }
    if (!removed)
        return;
    emit SelectionChanged();
    if (m_selection.isEmpty())
        emit SelectionEmpty();
}

void TDesignerHook::ClearSelection()
{
    // Works from the end so each index stays valid. Each removal emits its own SelectionChanged,
    // and SelectionEmpty fires once, at the last.
    for (int i = int(m_selection.size()) - 1; i >= 0; --i)
        Deselect(i);
}

void TDesignerHook::SelectOnly(QWidget* control)
{
    ClearSelection();
    // Handles are shown only if the element was really selected; a hidden widget or a non-element
    // leaves the selection empty.
    if (control && Select(control))
        ShowHandles(true);
}

void TDesignerHook::DeleteFirstSelected()
{
    if (m_selection.isEmpty())
        return;
    // The guard is taken before Deselect removes the entry, and the widget is deleted only if it
    // is still a live element. Deselect has already disconnected pruneFreed, so the deletion emits
    // no second selection signal.
    QPointer<QWidget> control = m_selection.first();
    Deselect(0);
    if (IsElement(control))
        delete control.data();
}

QWidget* TDesignerHook::DetachFirstSelected()
{
    if (m_selection.isEmpty())
        return nullptr;
    QPointer<QWidget> control = m_selection.first();
    Deselect(0);
    // A guard that went null, or a widget that is no longer an element, gives null.
    return IsElement(control) ? control.data() : nullptr;
}

void TDesignerHook::SetBackground(QWidget* background)
{
    // The filters move from the old background to the new one only while designing; otherwise
    // BeginDesign installs them later.
    if (m_designing && m_background)
        unwatch(m_background);
    m_background = background;
    if (m_designing && m_background)
        watch(m_background);
}

void TDesignerHook::BringSelection(bool front)
{
    // Iterates in reverse, so the first-selected element is handled last. It ends topmost when
    // raising and lowest when lowering.
    for (int i = int(m_selection.size()) - 1; i >= 0; --i) {
        QWidget* control = m_selection[i];
        if (!control)
            continue;
        if (front)
            control->raise();
        else
            control->lower();
    }
    // Refreshes the handles but keeps them hidden while a move runs.
    if (!m_selection.isEmpty())
        ShowHandles(!m_moving);
}

bool TDesignerHook::AnyLocked() const
{
    // A single locked graphic element blocks moving, arrow keys and handle resizing for the whole
    // selection.
    for (const QPointer<QWidget>& p : m_selection)
        if (auto* element = qobject_cast<TAGraphicControl*>(p.data()); element && element->Locked())
            return true;
    return false;
}

void TDesignerHook::ShowHandles(bool show)
{
    const int selected = SelectionCount();
    // Magenta marks a single element and red a group. HandleVisible hides the edge handles for a
    // group, and every handle is hidden when `show` is false.
    const QColor color = selected < 2 ? QColor(Qt::magenta) : QColor(Qt::red);
    for (TGrabHandle* handle : m_handles->Handles()) {
        handle->Place(selected, color);
        handle->setVisible(show && DesignGeometry::HandleVisible(handle->Code(), selected));
    }
}

void TDesignerHook::SetMoving(bool on)
{
    // Handles stay hidden for the length of a move and come back when it ends.
    m_moving = on;
    ShowHandles(!on);
}

// ---- input routing --------------------------------------------------------------

bool TDesignerHook::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_designing || qobject_cast<TGrabHandle*>(watched))
        return false;   // handles take their own mouse input
    // Anything that maps to neither the window, the panel nor an element passes through
    // unfiltered.
    QWidget* sender = nullptr;
    if (watched == m_form)
        sender = m_form;
    else if (watched == m_root || isBackground(watched))
        sender = m_root;   // the background picture stands for the bare panel
    else
        sender = elementOf(watched);
    if (!sender)
        return false;

    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Positions are recomputed from the global point because the event's local position
        // belongs to the watched widget, which may be a nested child of the sender.
        const QPoint global = me->globalPosition().toPoint();
        const QPoint pos = sender->mapFromGlobal(global);
        const Qt::KeyboardModifiers mods = me->modifiers();
        if (event->type() == QEvent::MouseMove) {
            MouseMove(sender, mods, global);
        } else if (me->button() == Qt::LeftButton || me->button() == Qt::RightButton) {
            if (event->type() == QEvent::MouseButtonPress)
                MouseDown(sender, me->button(), mods, pos, global);
            else if (event->type() == QEvent::MouseButtonRelease) {
                MouseUp(sender, me->button(), mods, pos, global);
                // A right release on the bare panel opens no menu; only one landing on the
                // background picture does here. MouseUp opens the menu for elements.
                if (me->button() == Qt::RightButton && m_popup && sender == m_root
                    && watched != m_root)
                    m_popup->popup(global);   // the background's menu
            }
            else if (me->button() == Qt::LeftButton)
                DblClick(sender, me->button());
        }
        break;
    }
    case QEvent::KeyPress:
        KeyDown(sender, static_cast<QKeyEvent*>(event)->key(),
                static_cast<QKeyEvent*>(event)->modifiers());
        break;
    // Releases, wheel and context-menu events are swallowed too, so an element can neither scroll
    // nor open its own menu. Other types, such as paint, pass through.
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        break;
    default:
        return false;
    }
    // Elements and the panel never see the input; the window still handles its own.
    return sender != m_form;
}

void TDesignerHook::MouseDown(QWidget* sender, Qt::MouseButton, Qt::KeyboardModifiers shift,
                              const QPoint&, const QPoint& global)
{
    using namespace DesignGeometry;
    // The parameter named `shift` carries every modifier; Shift and Ctrl are split out for
    // DecidePress. Presses during a move are ignored, so a second button cannot start another
    // gesture.
    if (m_moving)
        return;
    const bool wasSelected = IsSelected(sender);
    const PressTarget target = sender == m_root ? PressTarget::ScenePanel
                             : sender == m_form ? PressTarget::DesignedForm
                                                : PressTarget::Element;
    switch (DecidePress(target, shift & Qt::ShiftModifier, shift & Qt::ControlModifier,
                        wasSelected)) {
    case PressAction::Nothing:
        return;
    case PressAction::Band:
        ClearSelection();
        // The band corners are kept in screen coordinates, and the sender is remembered because
        // the release may be credited to another widget.
        m_bandOrigin = m_bandCorner = global;
        m_bandSender = sender;
        m_banding = true;
        return;
    case PressAction::SelectMove:
        ClearSelection();
        if (Select(sender))
            ShowHandles(true);
        // Falls through so the freshly selected element starts moving at once.
        [[fallthrough]];
    case PressAction::MoveGroup:
        if (m_selection.isEmpty())
            return;   // a hidden element: nothing to move
        // Records the bounds of every selected element before anything moves; the release compares
        // against these.
        beginGesture();
        SetMoving(true);
        m_dragControl = sender;
        QApplication::setOverrideCursor(Qt::SizeAllCursor);
        m_cursorSet = true;
        m_lastMouse = global;
        return;
    case PressAction::Add:
        if (Select(sender))
            SetMoving(false);
        return;
    case PressAction::Remove:
        Deselect(int(m_selection.indexOf(sender)));
        ShowHandles(true);
        return;
    }
}

void TDesignerHook::MouseMove(QWidget* sender, Qt::KeyboardModifiers, const QPoint& global)
{
    // While any selected element is locked, the move stops, and m_lastMouse does not advance.
    if (AnyLocked())
        return;
    if (m_moving && !m_gesture.isEmpty() && sender) {
        // The delta is taken from the last processed point: with the last point at (100,50) and
        // the mouse now at (103,48), every element moves by (3,-2).
        const QPoint delta = global - m_lastMouse;
        for (int i = int(m_selection.size()) - 1; i >= 0; --i) {
            QWidget* control = m_selection[i];
            // Only elements sharing the sender's parent move. Others are dropped from the
            // selection, walking backwards so Deselect keeps the indices valid.
            if (control && control->parentWidget() == sender->parentWidget())
                control->move(control->pos() + delta);
            else if (control != sender)
                Deselect(i);
        }
        m_lastMouse = global;
    }
    if (m_banding) {
        m_bandCorner = global;
        ensureBandWidget();
        const QRect band = DesignGeometry::Band(m_bandOrigin, m_bandCorner);
        // The band is drawn in panel coordinates. It is created on first use and raised so it sits
        // above the elements.
        m_bandWidget->setGeometry(QRect(m_root->mapFromGlobal(band.topLeft()), band.size()));
        m_bandWidget->show();
        m_bandWidget->raise();
    }
}

void TDesignerHook::MouseUp(QWidget* sender, Qt::MouseButton button, Qt::KeyboardModifiers,
                            const QPoint&, const QPoint& global)
{
    if (m_moving) {
        if (m_cursorSet)
            QApplication::restoreOverrideCursor();
        m_cursorSet = false;
        // The cursor is restored before one undo entry records every element that changed.
        endGesture(MoveText());
        SetMoving(false);
    }
    if (m_banding) {
        m_bandCorner = global;
        if (m_bandWidget)
            m_bandWidget->hide();
        m_banding = false;
        // The band is judged by the widget it started on, falling back to the release's sender.
        finishBand(m_bandSender ? m_bandSender : sender);
        m_bandSender = nullptr;
    }
    if (m_form)
        m_form->update();
    if (button == Qt::RightButton && m_popup && IsElement(sender))
        m_popup->popup(global);
}

void TDesignerHook::finishBand(QWidget* sender)
{
    using namespace DesignGeometry;
    if (!m_root)
        return;
    const QRect global = Band(m_bandOrigin, m_bandCorner);
    // Rebuilds the band in panel coordinates from the stored screen corners, and notes where it
    // started before the selection is cleared.
    const QRect band(m_root->mapFromGlobal(global.topLeft()), global.size());
    const bool fromElement = IsElement(sender);
    ClearSelection();
    int picked = 0;
    for (QWidget* child : m_root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!IsElement(child))
            continue;
        // A band begun on an element needs a corner inside it; one begun on the bare panel picks
        // anything it overlaps. Elements are selected in child order.
        const bool hit = fromElement ? BandHoldsCorner(band, child->geometry())
                                     : BandTouches(band, child->geometry());
        if (hit && Select(child))
            ++picked;
    }
    // A band over nothing selects nothing: the panel itself is never selected.
    if (picked > 0)
        ShowHandles(true);
}

void TDesignerHook::DblClick(QWidget* sender, Qt::MouseButton button)
{
    // Only left double clicks arrive here; what they do is left to the DoubleClicked listeners.
    emit DoubleClicked(sender, button);
}

void TDesignerHook::KeyDown(QWidget*, int key, Qt::KeyboardModifiers)
{
    // Arrow keys nudge every selected element by one pixel; other keys, a locked selection and a
    // running move are ignored.
    if (m_selection.isEmpty() || AnyLocked() || m_moving)
        return;
    QPoint step;
    switch (key) {
    case Qt::Key_Left: step = {-1, 0}; break;
    case Qt::Key_Up: step = {0, -1}; break;
    case Qt::Key_Right: step = {1, 0}; break;
    case Qt::Key_Down: step = {0, 1}; break;
    default: return;
    }
    // Handles hide while the elements move and are placed again at their new positions.
    ShowHandles(false);
    QList<TBoundsCommand::Entry> entries;
    for (const QPointer<QWidget>& p : m_selection) {
        if (!p)
            continue;
        TBoundsCommand::Entry e = entryFor(p);
        p->move(p->pos() + step);
        e.after = p->geometry();
        entries.append(e);
    }
    ShowHandles(true);
    // Each keystroke pushes its own entries under the shared merge id.
    pushBounds(MoveText(), entries, kArrowMergeId);
}

// ---- handle drags -----------------------------------------------------------------

void TDesignerHook::HandleMouseDown(TGrabHandle* handle, const QPoint& global)
{
    // Resizing works only with exactly one element selected and no move running; the gesture
    // records that element alone.
    if (SelectionCount() != 1 || m_moving || !handle->Target())
        return;
    m_gesture = {entryFor(handle->Target())};
    // The others hide; the pressed one stays, as hiding it would drop the mouse
    // grab of the press and leave the drag stuck. It follows the mouse instead.
    m_moving = true;
    for (TGrabHandle* other : m_handles->Handles())
        if (other != handle)
            other->hide();
    m_lastMouse = global;
}

void TDesignerHook::HandleMouseMove(TGrabHandle* handle, const QPoint& global)
{
    using namespace DesignGeometry;
    QWidget* target = handle->Target();
    if (!m_moving || m_gesture.isEmpty() || AnyLocked() || !target)
        return;
    // The deltas are the reference minus the mouse, so dragging 5 pixels right gives dx = -5.
    // ResizeByHandle decides per handle how that changes the bounds.
    const int dx = m_lastMouse.x() - global.x();
    const int dy = m_lastMouse.y() - global.y();
    // Below the threshold the reference stays put, so small motions add up until they count.
    if (!ResizeDue(dx, dy))
        return;
    auto* element = qobject_cast<TAGraphicControl*>(target);
    bool endsGesture = false;
    if (element && element->AutoSize()) {
        // The box takes the mouse: whatever the answer, this drag is over, so no
        // move state is left behind when the button is released on the box.
        endsGesture = true;
        // A missing prompter counts as No: the gesture ends, and nothing is pushed because nothing
        // changed.
        if (!m_prompts || !m_prompts->AskYesNo(AutoSizeQuestion(), MessageIcon::Question)) {
            endGesture(ResizeText());
            SetMoving(false);
            return;
        }
        // After Yes, auto-size is switched off and the resize goes ahead. endGesture then records
        // both the bounds and the auto-size change in one entry.
        element->SetAutoSize(false);
    }
    const ResizeStep step = ResizeByHandle(handle->Code(), target->geometry(), dx, dy);
    target->setGeometry(step.bounds);
    // The reference advances only on an axis that was applied, so movement on a refused axis stays
    // pending instead of being lost.
    if (step.tookX)
        m_lastMouse.setX(global.x());
    if (step.tookY)
        m_lastMouse.setY(global.y());
    if (endsGesture) {
        endGesture(ResizeText());
        SetMoving(false);
        return;
    }
    // Re-places the pressed handle around the new bounds, as for a single selected element, in its
    // current colour.
    handle->Place(1, handle->Color());
}

void TDesignerHook::HandleMouseUp(TGrabHandle*)
{
    // The empty-gesture check stops a drag already ended by the auto-size question from being
    // recorded again.
    if (!m_moving || m_gesture.isEmpty())
        return;
    endGesture(ResizeText());
    SetMoving(false);
}

// ---- recording ------------------------------------------------------------------

void TDesignerHook::beginGesture()
{
    m_gesture.clear();
    // Entries are taken only for live guards.
    for (const QPointer<QWidget>& p : m_selection)
        if (p)
            m_gesture.append(entryFor(p));
}

void TDesignerHook::endGesture(const QString& text)
{
    QList<TBoundsCommand::Entry> changed;
    // Each entry is copied so `after` can be filled in. Elements deleted since the press are
    // skipped, and unchanged ones are left out, so a click without movement pushes nothing.
    for (TBoundsCommand::Entry e : std::as_const(m_gesture)) {
        if (!e.control)
            continue;
        e.after = e.control->geometry();
        if (auto* element = qobject_cast<TAGraphicControl*>(e.control.data()))
            e.autoSizeAfter = element->AutoSize();
        if (e.after != e.before || e.autoSizeAfter != e.autoSizeBefore)
            changed.append(e);
    }
    m_gesture.clear();
    m_dragControl = nullptr;
    if (!changed.isEmpty())
        pushBounds(text, changed, -1);
}

void TDesignerHook::pushBounds(const QString& text, QList<TBoundsCommand::Entry> entries,
                               int mergeId)
{
    if (entries.isEmpty())
        return;
    // The design is marked modified and DesignModified is emitted even when no undo stack was
    // given.
    m_modified = true;
    if (m_undo)
        m_undo->push(new TBoundsCommand(text, std::move(entries), mergeId));
    emit DesignModified();
}

void TDesignerHook::ensureBandWidget()
{
    // Created lazily as a child of the panel; IsElement excludes it, so it is never selected.
    if (!m_bandWidget && m_root)
        m_bandWidget = new QRubberBand(QRubberBand::Rectangle, m_root);
}
