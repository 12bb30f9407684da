/*
 * Carries out the main window's winner commands. Each command fetches a dialog and runs it through
 * the replaceable runner m_run, and when the dialog is accepted it drives the draw through the
 * scene and its engine. Each dialog is created on first request from the shared draw context and
 * parent, then kept and reused for later runs. The list window's printer is stored here, so it
 * reaches the window whether it is set before or after the window exists. The automatic export
 * shows a missing folder as a balloon on the print anchor, and shows other failures, including a
 * thrown DbError, in an error box.
 */
#include "winners/WinnerCommands.h"

#include "db/DbError.h"
#include "draw/SceneForm.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "scene/GLSceneObject.h"
#include "winners/AddedLottery.h"
#include "winners/AutoExportWinners.h"
#include "winners/InvalidWinnerDialog.h"
#include "winners/StartTaskDialog.h"
#include "winners/UndoLotteryDialog.h"
#include "winners/WinnerListEdit.h"

#include <QDialog>

// The default runner shows the dialog modally with exec() and returns its result code;
// setDialogRunner() can replace it.
WinnerCommands::WinnerCommands(const DrawContext& context, TSceneObject& scene, Anchors anchors, QWidget* parent)
    : m_ctx(context), m_scene(scene), m_anchors(anchors), m_parent(parent),
      m_run([](QDialog& dialog) { return dialog.exec(); })
{
}

WinnerCommands::~WinnerCommands() = default;

void WinnerCommands::setListPrinter(std::function<void(TfrmWinnerListEdit&)> print)
{
    m_print = std::move(print);
    // A window that already exists gets the new printer at once; a window built later picks it up
    // in winnerListWindow().
    if (m_list)
        m_list->setPrinter(m_print);
}

TfrmUndoLotteryDialog& WinnerCommands::undoDialog()
{
    // Built on first use and then reused, so one dialog object serves every undo.
    if (!m_undo)
        m_undo = std::make_unique<TfrmUndoLotteryDialog>(m_ctx.db, m_ctx.prizes, m_ctx.prizeStore, m_ctx.prompts,
                                                         m_parent);
    return *m_undo;
}

TfrmInvalidWinnerDialog& WinnerCommands::invalidDialog()
{
    if (!m_invalid)
        m_invalid = std::make_unique<TfrmInvalidWinnerDialog>(m_ctx.db, m_ctx.settings, m_ctx.prompts, m_parent);
    return *m_invalid;
}

TfrmAddedLottery& WinnerCommands::addedDialog()
{
    if (!m_added)
        m_added = std::make_unique<TfrmAddedLottery>(m_ctx.prizes, m_ctx.prompts, m_parent);
    return *m_added;
}

TfrmStartTaskDialog& WinnerCommands::startTaskDialog()
{
    if (!m_startTask)
        m_startTask = std::make_unique<TfrmStartTaskDialog>(m_ctx.prizes, m_parent);
    return *m_startTask;
}

TfrmWinnerListEdit& WinnerCommands::winnerListWindow()
{
    if (!m_list) {
        m_list = std::make_unique<TfrmWinnerListEdit>(m_ctx, m_parent);
        m_list->setPrinter(m_print);
    }
    return *m_list;
}

void WinnerCommands::undo()
{
    if (m_run(undoDialog()) != QDialog::Accepted)
        return;
    // The prize is reselected only while the scene is shown; afterUndo() runs in either case.
    if (m_scene.sceneShown())
        m_scene.selectPrize(m_scene.engine().prizeIndex());
    m_scene.afterUndo();
}

void WinnerCommands::invalidate()
{
    if (!m_scene.engine().ensurePrizes())
        return;
    TfrmInvalidWinnerDialog& dialog = invalidDialog();
    if (m_run(dialog) != QDialog::Accepted || !dialog.chosenRound())
        return;
    // The voided count feeds both the added draw and the result balloon.
    const int count = dialog.voidedCount();
    const bool added = dialog.addedDrawWanted();
    if (added) {
        m_scene.engine().resetToReady();
        m_scene.startAddedDraw(dialog.chosenRound()->prizeId, count, dialog.perDraw());
    }
    m_ctx.prompts.ShowTip(m_anchors.invalid, 0, RoundInvalidation::resultMessage(count, added));
    m_scene.afterInvalidate();
}

void WinnerCommands::addedDraw()
{
    if (!m_scene.engine().ensurePrizes())
        return;
    TfrmAddedLottery& dialog = addedDialog();
    if (m_run(dialog) != QDialog::Accepted)
        return;
    const int index = dialog.prizeIndex();
    // The engine is reset only for an index inside the prize table; the added draw is started in
    // either case.
    if (index >= 0 && index < m_ctx.prizes.size())
        m_scene.engine().resetToReady();
    m_scene.startAddedDraw(index, dialog.addedNumber(), dialog.eachDraw());
}

void WinnerCommands::restart()
{
    if (!m_scene.engine().ensurePrizes())
        return;
    TfrmStartTaskDialog& dialog = startTaskDialog();
    if (m_run(dialog) != QDialog::Accepted)
        return;
    const int item = dialog.chosenItem();
    if (item < 0)
        return;
    // Dialog item 0 becomes -1 and every later item shifts down by one, so item 3 restarts with 2.
    m_scene.restartTask(item == 0 ? -1 : item - 1);
}

void WinnerCommands::winnerList()
{
    TfrmWinnerListEdit& window = winnerListWindow();
    m_run(window);
    // The list window is run whatever its result; only its changed() flag, which a void-mark
    // change sets, decides whether the scene is refreshed.
    if (window.changed())
        m_scene.afterInvalidate();
}

void WinnerCommands::autoExport()
{
    try {
        const AutoWinners::Result result =
            AutoWinners::exportWinners(m_ctx.db, m_ctx.settings, m_ctx.folders, m_ctx.clock.now());
        if (result.kind == AutoWinners::Result::FolderMissing)
            m_ctx.prompts.ShowTip(m_anchors.print, 1, AutoWinners::kFolderMissing, 2000);
        else if (result.kind == AutoWinners::Result::Failed)
            m_ctx.prompts.InfoBox(result.error, MessageIcon::Error);
    } catch (const DbError& e) {
        m_ctx.prompts.InfoBox(e.message(), MessageIcon::Error);
    }
}
