#include "mainwin/CommandWindows.h"

#include "core/SysPublicModule.h"
#include "mainwin/Main.h"

#ifdef SORTIVO_HAVE_WINNERS
#include "access/PasswordPolicy.h"
#include "core/Settings.h"
#include "mainwin/AccessGate.h"
#include "mainwin/BottomBar.h"
#include "scene/GLSceneObject.h"
#include "winners/WinnerCommands.h"
#endif

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
#ifdef SORTIVO_HAVE_WINNERS
    std::unique_ptr<WinnerCommands> winners;
#endif
};

namespace {

#ifdef SORTIVO_HAVE_WINNERS
// The winner list manager, undo, invalidation, added draw and restart, and the
// automatic export after a round.
void connectWinners(TfrmMain& main, const DrawContext& draw, std::unique_ptr<WinnerCommands>& winners)
{
    TBottomBar& bar = main.bottomBar();
    TSceneObject& scene = main.scene();
    scene.setUndoTipAnchor(bar.btUndo);
    winners = std::make_unique<WinnerCommands>(draw, scene, WinnerCommands::Anchors{bar.btUndo, bar.btInvalid, bar.btPrint},
                                               &main);
    WinnerCommands* commands = winners.get();
    main.setCommandWindow(MainCommand::WinningListEdit, [commands] { commands->winnerList(); });
    main.setCommandWindow(MainCommand::UndoWinners, [commands] { commands->undo(); });
    main.setCommandWindow(MainCommand::InvalidWinners, [commands] { commands->invalidate(); });
    main.setCommandWindow(MainCommand::AddedLottery, [commands] { commands->addedDraw(); });
    main.setCommandWindow(MainCommand::NewTask, [commands, &main, &settings = draw.settings] {
        const std::optional<PasswordMode> mode = passwordModeFor(PasswordOccasion::NewTask, settings);
        if (mode && !main.accessGate().askPassword(*mode))
            return;
        commands->restart();
    });
    QObject::connect(&scene, &TSceneObject::autoExportRequested, &main, [commands] { commands->autoExport(); });
}
#endif

} // namespace

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
#ifdef SORTIVO_HAVE_WINNERS
    connectWinners(main, d->draw, d->winners);
#endif
}

CommandWindows::~CommandWindows() = default;
