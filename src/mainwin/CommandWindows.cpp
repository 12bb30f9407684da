#include "mainwin/CommandWindows.h"

#include "access/PasswordPolicy.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/DbError.h"
#include "mainwin/AccessGate.h"
#include "mainwin/BottomBar.h"
#include "mainwin/Main.h"
#include "mainwin/WinnerListPrinting.h"
#include "media/BassPlayer.h"
#include "platform/Prompts.h"
#include "player/BassPlayerWindow.h"
#include "player/FileChooser.h"
#include "player/ShortcutApplicEdit.h"
#include "print/AutoPrintWinners.h"
#include "print/ReportPrinter.h"
#include "prizes/PrizeEdit.h"
#include "prizes/PrizeSetup.h"
#include "prizes/TempPrize.h"
#include "scene/GLSceneObject.h"
#include "winners/WinnerCommands.h"

#include "db/DrawDatabase.h"
#include "graphics/PhotoCache.h"
#include "listwin/ListDataEdit.h"
#include "listwin/ListWindowDialogs.h"

#include <QDateTime>
#include <QObject>

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
    std::unique_ptr<WinnerCommands> winners{};
    std::unique_ptr<TfrmPrizeEdit> prizeEdit{};
    std::unique_ptr<TfrmPrizeSetup> prizeSetup{};
    DialogFileChooser files{};
    std::unique_ptr<TfrmBassPlayer> player{};
    std::unique_ptr<ReportPrinter> printer = std::make_unique<SystemReportPrinter>();

    bool passwordGiven(PasswordOccasion occasion)
    {
        const std::optional<PasswordMode> mode = passwordModeFor(occasion, draw.settings);
        return !mode || main.accessGate().askPassword(*mode);
    }

    // The participant list manager: after the system password when the settings ask for
    // it, with the roll paused around it; what it changed reaches the draw afterwards.
    std::unique_ptr<WidgetListWindowDialogs> listDialogs{};
    std::unique_ptr<TfrmListDataEdit> listDataEdit{};

    void openListManager()
    {
        if (!passwordGiven(PasswordOccasion::UserList))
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

    // The winner list manager, undo, invalidation, added draw and restart, and the
    // automatic export after a round.
    void connectWinners()
    {
        TBottomBar& bar = main.bottomBar();
        TSceneObject& scene = main.scene();
        scene.setUndoTipAnchor(bar.btUndo);
        winners = std::make_unique<WinnerCommands>(
            draw, scene, WinnerCommands::Anchors{bar.btUndo, bar.btInvalid, bar.btPrint}, &main);
        WinnerCommands* commands = winners.get();
        commands->setListPrinter([this](TfrmWinnerListEdit& window) {
            printWinnerListTab(window, *printer, draw.prompts);
        });
        main.setCommandWindow(MainCommand::WinningListEdit, [commands] { commands->winnerList(); });
        main.setCommandWindow(MainCommand::UndoWinners, [commands] { commands->undo(); });
        main.setCommandWindow(MainCommand::InvalidWinners, [commands] { commands->invalidate(); });
        main.setCommandWindow(MainCommand::AddedLottery, [commands] { commands->addedDraw(); });
        main.setCommandWindow(MainCommand::NewTask, [this, commands] {
            if (passwordGiven(PasswordOccasion::NewTask))
                commands->restart();
        });
        QObject::connect(&scene, &TSceneObject::autoExportRequested, &main,
                         [commands] { commands->autoExport(); });
    }

    // The prize settings (until the options dialog hosts the prize page) and the
    // temporary prize.
    void connectPrizes()
    {
        main.setCommandWindow(MainCommand::Setup, [this] { openPrizeSetup(); });
        main.setCommandWindow(MainCommand::AddTempPrize, [this] { addTempPrize(); });
    }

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
        if (!passwordGiven(PasswordOccasion::Options))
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

    // The player window and the music it opens.
    void connectPlayer()
    {
        TfrmMain* window = &main;
        player = std::make_unique<TfrmBassPlayer>(PlayerWindowContext{
            module.player(), files, draw.folders.systemsFolder(),
            [window](int key, Qt::KeyboardModifiers modifiers) { window->handleKeyRelease(key, modifiers); },
            [this] { editShortcutApplications(); }});
        main.setCommandWindow(MainCommand::ShowPlayer, [this] {
            player->show();
            player->raise();
            player->activateWindow();
        });
        main.setCommandWindow(MainCommand::MusicOpen, [this] { player->OpenFileCommand(); });
    }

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

    // The print command and the automatic print after a round, both of the winner
    // report on the default printer; a database failure shows on the button.
    void connectPrinting()
    {
        auto printWinners = [this](bool automatic) {
            QObject* button = main.bottomBar().btPrint;
            try {
                const QDateTime now = QDateTime::currentDateTime();
                if (automatic)
                    AutoPrintWinners(draw.db, draw.settings, *printer, draw.prompts, button, now);
                else
                    PrintWinnersCommand(draw.db, draw.settings, *printer, draw.prompts, button, now);
            } catch (const DbError& e) {
                draw.prompts.ShowTip(button, 2, e.message());
            }
        };
        main.setCommandWindow(MainCommand::PrintWinners, [printWinners] { printWinners(false); });
        QObject::connect(&main.scene(), &TSceneObject::autoPrintRequested, &main,
                         [printWinners] { printWinners(true); });
    }
};

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
    d->connectWinners();
    d->connectPrizes();
    d->connectPlayer();
    d->connectPrinting();
    main.setCommandWindow(MainCommand::UserListEdit, [this] { d->openListManager(); });
}

CommandWindows::~CommandWindows() = default;
