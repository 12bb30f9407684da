#pragma once

#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "rtti/ComponentNode.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QPointer>
#include <QUndoStack>
#include <QWidget>

#include <functional>
#include <memory>

class DesignerDialogs;
class QAction;
class QEventLoop;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class TDesignerHook;
class TSceneObject;

// The scene designer: a borderless full-screen window that edits a scene template on
// its own scene object (never the live scene). Elements are added from the toolbox,
// selected, moved and resized through the design controller, copied, pasted,
// restacked, hidden, locked and edited through the context menu; every change is one
// step on the undo stack (Ctrl+Z, Ctrl+Y). Save writes the template to the templates
// folder.
//
// The window is created once and reused: the clipboard and the placement point stay
// from one run to the next.
class TfrmMainDesigner : public QWidget {
    Q_OBJECT
public:
    // `dialogs` opens the text, picture, font and effect dialogs and drives the element
    // inspector; it must outlive the window (null: the program's dialogs, no inspector).
    TfrmMainDesigner(const DrawContext& context, DesignerDialogs* dialogs = nullptr,
                     QWidget* parent = nullptr);
    ~TfrmMainDesigner() override;

    // The caller's run: full screen on the primary screen, modal, until the window
    // closes. True when the template was saved. `templateName` is a file name in the
    // templates folder; `backgroundName` the background picture, as the settings hold it.
    bool execute(const QString& templateName, const QString& backgroundName);

    // The two halves of a run, for callers that show the window themselves.
    void SetTemplateName(const QString& name) { m_templateName = name; }
    QString TemplateName() const { return m_templateName; }
    void SetBackgroundName(const QString& name) { m_backgroundName = name; }
    QString BackgroundName() const { return m_backgroundName; }
    // Builds the scene and starts designing (the window's size is the design size).
    void FormShow();
    // Ends designing and frees the scene with every element; the inspector closes first.
    void FormClose();
    bool Designing() const { return m_scene != nullptr; }
    bool Saved() const { return m_saved; }

    TSceneObject* Scene() const { return m_scene.get(); }
    TDesignerHook* Hook() const { return m_hook.get(); }
    QUndoStack* UndoStack() { return &m_undo; }
    QMenu* PopupMenu1() const { return m_popup; }
    bool IsSystemElement(const QWidget* control) const;
    QPoint NextPlacement() const { return m_nextPlacement; }
    bool CanPaste() const { return !m_clipboardClass.isEmpty(); }
    QByteArray ClipboardClass() const { return m_clipboardClass; }
    // The full path the template is saved to.
    QString TemplatePath() const;

    // For the element inspector: the states of `elements` before an edit, then one undo
    // step from them to the present ones. False when nothing changed.
    static QList<QPair<QWidget*, ComponentNode>> CaptureStates(const QList<QWidget*>& elements);
    bool PushPropertyChange(const QString& text,
                            const QList<QPair<QWidget*, ComponentNode>>& before);
    QList<QWidget*> Selection() const;
    // The element inspector wrote properties of the selection (connect its modified
    // signal here): one undo step from the selection's states when it was selected, or
    // last changed, to the present ones.
    void PropertiesEdited();

    // The controls, named as the window's parts.
    QWidget* CoolBar1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QToolButton *btLabel = nullptr, *btImage = nullptr, *btMarqueeText = nullptr,
                *btColorLights = nullptr, *btCouplets = nullptr;
    QToolButton *btEdit = nullptr, *btDelete = nullptr, *btCopy = nullptr, *btPaste = nullptr,
                *btFront = nullptr, *btBack = nullptr, *btSave = nullptr, *btExit = nullptr;
    QAction *mnEdit = nullptr, *mnTextEdit = nullptr, *mnImageEdit = nullptr, *mnFont = nullptr,
            *mnFontEffect = nullptr, *mnLabel = nullptr, *mnImage = nullptr, *mnMarquee = nullptr,
            *mnLights = nullptr, *mnCouplets = nullptr, *mnDelete = nullptr, *mnCopy = nullptr,
            *mnPaste = nullptr, *mnPasteAttrib = nullptr, *mnFront = nullptr, *mnBack = nullptr,
            *mnHide = nullptr, *mnLocked = nullptr;

    // Handlers.
    void btLabelClick();               // the toolbox: adds the kind of the sender's tag
    void AddElement(int kind);
    void btEditClick();
    void btDeleteClick();
    void btCopyClick();
    void btPasteClick();
    void btFrontClick();
    void btBackClick();
    void btSaveClick();
    void btExitClick();
    void mnEditClick();                // every menu item: dispatches on the sender's tag
    void Dispatch(int tag);
    void PopupMenu1Popup();            // item states before the menu opens
    void FormKeyDown(int key, Qt::KeyboardModifiers shift);

    // The dynamic property that carries a button's or menu item's tag.
    static constexpr char TagProperty[] = "tag";
    static constexpr int CoolBarHeight = 44;

    // Messages.
    static QString DeleteSystemRefusal(const QString& cname);
    static QString DeleteQuestion(const QString& cname);
    static QString CopySystemRefusal();
    static QString SaveQuestion();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCoolBar();
    void buildPopupMenu();
    QToolButton* addButton(QToolBar* bar, const char* name, const QString& caption,
                           const QString& hint, int tag);
    QAction* addItem(QMenu* menu, const char* name, const QString& caption, int tag,
                     const QKeySequence& shortcut = {});
    void hookElement(QWidget* element);
    void forgetElement(QWidget* element);
    void adoptElement(QWidget* element);
    QWidget* createElement(const QByteArray& className);
    QPoint takePlacement();
    void keepButtonsOnTop();
    void pushPresence(const QString& text, QWidget* element, bool added);
    void changeSelected(const QString& text, const std::function<void(QWidget*)>& change,
                        const QList<QWidget*>& elements);
    void restack(bool front);
    void toggleHidden();
    void toggleLocked();
    void pasteAttributes();
    void editText();
    void choosePicture();
    void editFont();
    void editFontEffect();
    void selectionButtons(bool any);
    void updateSaveButton();
    bool saveTemplate();
    // Asks about unsaved changes; true when the window may close.
    bool confirmExit();
    QWidget* firstSelected() const;
    void snapshotSelection();

    // The designer's scene works on copies: designing never changes the live settings,
    // prizes or draw status.
    DrawContext m_live;
    TSettings m_settings;
    TPrizeTable m_prizes;
    TDrawStatus m_status;
    ShellState m_shell;
    DrawContext m_ctx;
    std::unique_ptr<DesignerDialogs> m_ownDialogs;
    DesignerDialogs* m_dialogs;

    QString m_templateName;
    QString m_backgroundName;
    QUndoStack m_undo;
    std::unique_ptr<TSceneObject> m_scene;
    std::unique_ptr<TDesignerHook> m_hook;
    QMenu* m_popup = nullptr;
    QPointer<QWidget> m_background;
    bool m_saved = false;
    bool m_closing = false;
    QEventLoop* m_loop = nullptr;
    QPoint m_nextPlacement;
    QByteArray m_clipboard;
    QByteArray m_clipboardClass;
    bool m_pasteOffset = false;
    QList<QPair<QPointer<QWidget>, ComponentNode>> m_selectionStates;
};
