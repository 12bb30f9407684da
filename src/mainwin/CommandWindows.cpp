#include "mainwin/CommandWindows.h"

#include "access/PasswordPolicy.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "mainwin/AccessGate.h"
#include "mainwin/Main.h"
#include "scene/GLSceneObject.h"

#ifdef SORTIVO_HAS_PRIZES
#include "prizes/PrizeEdit.h"
#include "prizes/PrizeSetup.h"
#include "prizes/TempPrize.h"
#endif

#ifdef SORTIVO_HAVE_WINNERS
#include "mainwin/BottomBar.h"
#include "winners/WinnerCommands.h"
#endif

#ifdef SORTIVO_HAS_LISTWIN
#include "db/DrawDatabase.h"
#include "graphics/PhotoCache.h"
#include "listwin/ListDataEdit.h"
#include "listwin/ListWindowDialogs.h"
#endif

#ifdef SORTIVO_HAS_PLAYER
#include "media/BassPlayer.h"
#include "player/BassPlayerWindow.h"
#include "player/FileChooser.h"
#include "player/ShortcutApplicEdit.h"
#endif

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
#ifdef SORTIVO_HAVE_WINNERS
    std::unique_ptr<WinnerCommands> winners;
#endif
#ifdef SORTIVO_HAS_PRIZES
    std::unique_ptr<TfrmPrizeEdit> prizeEdit = nullptr;
    std::unique_ptr<TfrmPrizeSetup> prizeSetup = nullptr;

    PrizeTableTarget prizeTarget()
    {
        return {draw.prizes, draw.prizeStore, draw.db, draw.shell.designationIndex, draw.prompts};
    }
    TfrmPrizeEdit& prizeEditor()
    {
        if (!prizeEdit)
            prizeEdit = std::make_unique<TfrmPrizeEdit>(draw.prompts, draw.db, draw.settings,
                                                        draw.folders.prizeFolder(), &main);
        return *prizeEdit;
    }
    void openPrizeSetup()
    {
        if (const auto mode = passwordModeFor(PasswordOccasion::Options, draw.settings);
            mode && !main.accessGate().askPassword(*mode))
            return;
        if (!prizeSetup) {
            TfrmPrizeSetup::Hooks hooks{[this] { module.stores().saveSettings(); },
                                        [this] { main.scene().afterListChanges(); }};
            prizeSetup = std::make_unique<TfrmPrizeSetup>(prizeTarget(), prizeEditor(), hooks, &main);
        }
        prizeSetup->prepare();
        prizeSetup->exec();
    }
    void addTempPrize()
    {
        main.scene().pauseRoll();
        const bool added = addTemporaryPrize(prizeEditor(), prizeTarget(), [this](int index) {
            main.scene().openTask();
            main.scene().selectPrize(index);
        });
        if (!added)
            main.scene().resumeRoll();
    }
#endif
#ifdef SORTIVO_HAS_LISTWIN
    // The participant list manager: after the system password when the settings ask for
    // it, with the roll paused around it; what it changed reaches the draw afterwards.
    std::unique_ptr<WidgetListWindowDialogs> listDialogs;
    std::unique_ptr<TfrmListDataEdit> listDataEdit;

    void openListManager()
    {
        if (const auto mode = passwordModeFor(PasswordOccasion::UserList, draw.settings);
            mode && !main.accessGate().askPassword(*mode))
            return;
        if (!listDataEdit) {
            listDialogs = std::make_unique<WidgetListWindowDialogs>(draw.prompts);
            ListWindowContext context{drawDatabase(), draw.settings, draw.prizes, draw.prizeStore,
                                      draw.shell.designationIndex, draw.folders, draw.prompts,
                                      *listDialogs, [this] { main.scene().applyAppearance(true); }};
            listDataEdit = std::make_unique<TfrmListDataEdit>(context, &main);
        }
        TSceneObject& scene = main.scene();
        scene.pauseRoll();
        listDataEdit->exec();
        if (listDataEdit->listsChanged()) {
            for (const QString& photo : listDataEdit->changedPhotos())
                PhotoCache::ForgetEverywhere(photo);
            scene.afterListChanges();
        }
        scene.resumeRoll();
    }
#endif
#ifdef SORTIVO_HAS_PLAYER
    DialogFileChooser files;
    std::unique_ptr<TfrmBassPlayer> player;

    // The shortcut application editor, opened from the player's menu until the options
    // dialog opens it; the list is saved with the settings at shut-down.
    void editShortcutApplications()
    {
        TfrmShortcutApplicEdit editor(draw.prompts, files, player.get());
        QStringList templates;
        ListFolder(templates, draw.folders.templatesFolder(), ListNoExtension);
        editor.SetTemplateNames(templates);
        editor.SetApplicType(0);
        editor.SetLines(draw.settings.ShortCutApplic);
        if (editor.Execute())
            draw.settings.ShortCutApplic = editor.Lines();
    }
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
#ifdef SORTIVO_HAS_LISTWIN
    main.setCommandWindow(MainCommand::UserListEdit, [this] { d->openListManager(); });
#endif
#ifdef SORTIVO_HAS_PRIZES
    main.setCommandWindow(MainCommand::Setup, [this] { d->openPrizeSetup(); });
    main.setCommandWindow(MainCommand::AddTempPrize, [this] { d->addTempPrize(); });
#endif
#ifdef SORTIVO_HAS_PLAYER
    Windows* w = d.get();
    w->player = std::make_unique<TfrmBassPlayer>(PlayerWindowContext{
        module.player(), w->files, draw.folders.systemsFolder(),
        [&main](int key, Qt::KeyboardModifiers modifiers) { main.handleKeyRelease(key, modifiers); },
        [w] { w->editShortcutApplications(); }});
    main.setCommandWindow(MainCommand::ShowPlayer, [w] {
        w->player->show();
        w->player->raise();
        w->player->activateWindow();
    });
    main.setCommandWindow(MainCommand::MusicOpen, [w] { w->player->OpenFileCommand(); });
#endif
}

CommandWindows::~CommandWindows() = default;
