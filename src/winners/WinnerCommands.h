#pragma once

#include "draw/DrawContext.h"

#include <QPointer>

#include <functional>
#include <memory>

class QDialog;
class QObject;
class QWidget;
class TSceneObject;
class TfrmAddedLottery;
class TfrmInvalidWinnerDialog;
class TfrmStartTaskDialog;
class TfrmUndoLotteryDialog;
class TfrmWinnerListEdit;

// The main window's winner commands: each runs its dialog, then acts on the draw
// through the scene (undo, invalidation with its added draw, added draw, restart,
// the list manager) and runs the automatic export after a round.
class WinnerCommands {
public:
    // Where the balloons point: the bottom bar's undo, invalidate and print buttons.
    struct Anchors {
        QObject* undo = nullptr;
        QObject* invalid = nullptr;
        QObject* print = nullptr;
    };
    // Runs a dialog modally and returns its result; a test answers instead.
    using DialogRunner = std::function<int(QDialog&)>;

    WinnerCommands(const DrawContext& context, TSceneObject& scene, Anchors anchors, QWidget* parent = nullptr);
    ~WinnerCommands();

    void setDialogRunner(DialogRunner runner) { m_run = std::move(runner); }
    // The list manager's print button (the printing module gives it).
    void setListPrinter(std::function<void(TfrmWinnerListEdit&)> print);

    void undo();
    void invalidate();
    void addedDraw();
    // The restart dialog and the restart; the caller asks for the password first.
    void restart();
    void winnerList();
    void autoExport();

    TfrmUndoLotteryDialog& undoDialog();
    TfrmInvalidWinnerDialog& invalidDialog();
    TfrmAddedLottery& addedDialog();
    TfrmStartTaskDialog& startTaskDialog();
    TfrmWinnerListEdit& winnerListWindow();

private:
    DrawContext m_ctx;
    TSceneObject& m_scene;
    Anchors m_anchors;
    QPointer<QWidget> m_parent;
    DialogRunner m_run;
    std::function<void(TfrmWinnerListEdit&)> m_print;
    std::unique_ptr<TfrmUndoLotteryDialog> m_undo;
    std::unique_ptr<TfrmInvalidWinnerDialog> m_invalid;
    std::unique_ptr<TfrmAddedLottery> m_added;
    std::unique_ptr<TfrmStartTaskDialog> m_startTask;
    std::unique_ptr<TfrmWinnerListEdit> m_list;
};
