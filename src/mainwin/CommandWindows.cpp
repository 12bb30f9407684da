/*
 * Builds the windows that the main window's window-opening commands need and registers an open
 * function for each command with the main window through setCommandWindow. Registering a command
 * is what makes it available there. The winner commands and the player window are created while
 * the object is constructed. The list manager, prize editor, options dialog, scene preview, option
 * sub-dialogs and scene designer are created the first time they are opened and then kept. All of
 * them hang off one heap-held Windows record whose lambdas capture its address, so the record must
 * outlive every registration it hands out.
 */
#include "mainwin/CommandWindows.h"

#include "access/PasswordPolicy.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "core/TaskStores.h"
#include "db/DbError.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "editors/EditorDialogs.h"
#include "graphics/PhotoCache.h"
#include "listwin/ListDataEdit.h"
#include "listwin/ListWindowDialogs.h"
#include "mainwin/AccessGate.h"
#include "mainwin/BottomBar.h"
#include "mainwin/Main.h"
#include "mainwin/WinnerListPrinting.h"
#include "media/BassPlayer.h"
#include "packages/TaskPackage.h"
#include "platform/Prompts.h"
#include "player/BassPlayerWindow.h"
#include "player/FileChooser.h"
#include "player/ShortcutApplicEdit.h"
#include "print/AutoPrintWinners.h"
#include "print/ReportPrinter.h"
#include "prizes/PrizeEdit.h"
#include "prizes/TempPrize.h"
#include "scene/GLSceneObject.h"
#include "designer/MainDesigner.h"
#include "inspector/InspectedDesignerDialogs.h"
#include "setup/Setup.h"
#include "setup/SetupScenePreview.h"
#include "winneropts/WinnerOptionSetup.h"
#include "winners/WinnerCommands.h"

#include <QDateTime>
#include <QObject>

// Held behind the unique_ptr d, so its address does not move once made. The lambdas that the
// connect functions register capture that address, and they are only registered after the record
// reaches the heap.
struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    // The record's own DrawContext, copied from the one passed to the constructor; every window
    // and hook below reads it.
    DrawContext draw;
    std::unique_ptr<WinnerCommands> winners{};
    std::unique_ptr<TfrmPrizeEdit> prizeEdit{};
    std::unique_ptr<TfrmSetup> setup{};
    std::unique_ptr<SetupScenePreview> scenePreview{};
    std::unique_ptr<TfrmWinnerOptionSetup> winnerOptions{};
    std::unique_ptr<TfrmSceneOptionSetup> sceneOptions{};
    // The scene designer is made once and reused; its dialogs outlive it.
    std::unique_ptr<InspectedDesignerDialogs> designerDialogs{};
    std::unique_ptr<TfrmMainDesigner> designer{};
    // One file chooser is shared by the options hooks, the winner options dialog, the player
    // window and the shortcut editor.
    DialogFileChooser files{};
    std::unique_ptr<TfrmBassPlayer> player{};
    // The printer used by both the winner list tab and the print commands; it is the system
    // printer unless replaced.
    std::unique_ptr<ReportPrinter> printer = std::make_unique<SystemReportPrinter>();

    // When passwordModeFor gives no mode for this occasion, the settings need no password and the
    // answer is yes without a prompt. Otherwise the answer is whatever the access gate's prompt
    // returns.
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
        // listDialogs is made first because the context passes it by reference. The callback in
        // the context lets the list window ask the scene to reapply its appearance.
        if (!listDataEdit) {
            listDialogs = std::make_unique<WidgetListWindowDialogs>(draw.prompts);
            ListWindowContext context{drawDatabase(), draw.settings, draw.prizes, draw.prizeStore,
                                      draw.shell.designationIndex, draw.folders, draw.prompts,
                                      *listDialogs, [this] { main.scene().applyAppearance(true); }};
            listDataEdit = std::make_unique<TfrmListDataEdit>(context, &main);
        }
        TSceneObject& scene = main.scene();
        // The roll is paused for the whole modal session and resumed afterwards, whether or not
        // anything changed.
        scene.pauseRoll();
        listDataEdit->exec();
        if (listDataEdit->listsChanged()) {
            // The changed photos are dropped from every photo cache before the scene rebuilds from
            // the lists, so the rebuild cannot pick up stale pictures.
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
        // Undo's tips point at the bar's undo button, and the commands get the undo, invalidate
        // and print buttons as anchors for their own messages.
        scene.setUndoTipAnchor(bar.btUndo);
        winners = std::make_unique<WinnerCommands>(
            draw, scene, WinnerCommands::Anchors{bar.btUndo, bar.btInvalid, bar.btPrint}, &main);
        // The registered lambdas capture this raw pointer; the object itself stays owned by
        // winners.
        WinnerCommands* commands = winners.get();
        commands->setListPrinter([this](TfrmWinnerListEdit& window) {
            printWinnerListTab(window, *printer, draw.prompts);
        });
        main.setCommandWindow(MainCommand::WinningListEdit, [commands] { commands->winnerList(); });
        main.setCommandWindow(MainCommand::UndoWinners, [commands] { commands->undo(); });
        main.setCommandWindow(MainCommand::InvalidWinners, [commands] { commands->invalidate(); });
        main.setCommandWindow(MainCommand::AddedLottery, [commands] { commands->addedDraw(); });
        // A restart is refused unless the new-task password, when the settings ask for one, is
        // given.
        main.setCommandWindow(MainCommand::NewTask, [this, commands] {
            if (passwordGiven(PasswordOccasion::NewTask))
                commands->restart();
        });
        // Uses the main window as the connection's context, so the connection ends when that
        // window is destroyed.
        QObject::connect(&scene, &TSceneObject::autoExportRequested, &main,
                         [commands] { commands->autoExport(); });
    }

    // The options dialog and the temporary prize.
    void connectPrizes()
    {
        main.setCommandWindow(MainCommand::Setup, [this] { openSetup(); });
        main.setCommandWindow(MainCommand::AddTempPrize, [this] { addTempPrize(); });
    }

    // Built fresh on every call from references into draw; nothing in it is kept.
    PrizeTableTarget prizeTarget()
    {
        return {draw.prizes, draw.prizeStore, draw.db, draw.shell.designationIndex, draw.prompts};
    }

    TfrmPrizeEdit& prizeEditor()
    {
        // The prize editor is created once and shared by the options dialog and the temporary
        // prize command.
        if (!prizeEdit)
            prizeEdit = std::make_unique<TfrmPrizeEdit>(draw.prompts, draw.db, draw.settings,
                                                        draw.folders.prizeFolder(), &main);
        return *prizeEdit;
    }

    // What the options dialog asks of the running program.
    SetupHooks setupHooks()
    {
        // Hooks that capture scene hold a reference to the scene the main window owns at this
        // moment.
        TSceneObject& scene = main.scene();
        SetupHooks hooks;
        hooks.skinChanged = [this, &scene] {
            main.applyBarPictures();
            scene.applyAppearance(false);
        };
        hooks.optionsRestored = [this, &scene] {
            main.applyBarPictures();
            scene.applyAppearance(true);
        };
        // The template and background are read from the settings before the appearance is applied,
        // then the lists are reloaded and the bar pictures follow.
        hooks.applyToMain = [this, &scene] {
            scene.setTemplateName(draw.settings.SceneTemplate);
            scene.setBackgroundName(draw.settings.BackgroundPicture);
            scene.applyAppearance(true);
            scene.afterListChanges();
            main.applyBarPictures();
        };
        hooks.extendedMonitorOn = [this] { return main.extendedMonitorOn(); };
        hooks.setExtendedMonitor = [this](bool on) { main.setExtendedMonitor(on); };
        hooks.saveSettings = [this] { module.stores().saveSettings(); };
        hooks.resetLockTime = [this] { main.idleLock().restart(); };
        hooks.editShortcutApplications = [this](int kind, QStringList& lines) {
            TfrmShortcutApplicEdit editor(draw.prompts, files, setup.get());
            QStringList templates;
            ListFolder(templates, draw.folders.templatesFolder(), ListNoExtension);
            editor.SetTemplateNames(templates);
            editor.SetApplicType(kind);
            editor.SetLines(lines);
            // On cancel the caller's lines are left as they were and the hook answers false; only
            // an accepted edit replaces them.
            if (!editor.Execute())
                return false;
            lines = editor.Lines();
            return true;
        };
        hooks.choosePicture = [this] { return files.openPicture(setup.get()); };
        // player is created during construction, before any command can open the options dialog,
        // so it exists here.
        hooks.showPlayer = [this] {
            player->show();
            player->raise();
        };
        hooks.exportPackage = [this](const QString& file, QString* error) {
            return TaskPackage::exportTask(draw.folders, file, error);
        };
        hooks.importPackage = [this](const QString& file) {
            return TaskPackage::importTask(draw.folders, file, &module.stores());
        };
        // The restored database and prizes: the draw starts over on them.
        hooks.afterImport = [&scene] {
            if (scene.sceneShown())
                scene.closeScene();
            scene.afterListChanges();
        };
        hooks.sceneImage = [this](const QString& templateName, const QString& background) {
            // The preview scene is made at the main window's size on first render. It is dropped
            // each time the options dialog closes, so every session of the dialog builds a new
            // one.
            if (!scenePreview)
                scenePreview = std::make_unique<SetupScenePreview>(draw, main.size());
            return scenePreview->render(templateName, background);
        };
        // Before any preview has rendered, there is no rolling area and an empty rectangle is
        // returned.
        hooks.sceneRollingArea = [this] { return scenePreview ? scenePreview->rollingArea() : QRect(); };
        hooks.longestNumber = [this] { return longestNumber(); };
        hooks.editFontEffect = [this](TFontData& font, QString& effect) {
            return editFontEffect(setup.get(), font, effect);
        };
        hooks.chooseFont = [this](TFontData& font) { return chooseFont(setup.get(), font); };
        hooks.sceneOptions = [this](TSettings& record) {
            if (!sceneOptions)
                sceneOptions = std::make_unique<TfrmSceneOptionSetup>(setup.get());
            return sceneOptions->Execute(record);
        };
        // The winner display options edit the dialog's working values: its cancel
        // discards them with the rest.
        hooks.winnerOptions = [this](SetupValues& values) {
            if (!winnerOptions) {
                winnerOptions = std::make_unique<TfrmWinnerOptionSetup>(draw.prompts, setup.get());
                winnerOptions->ChoosePicture = [this](QWidget* parent) { return files.openPicture(parent); };
            }
            // The dialog edits a copy of the settings with the working values laid over it, never
            // draw.settings itself.
            TSettings record = draw.settings;
            storeSetupValues(values, record);
            winnerOptions->SetScreenSize(main.size());
            winnerOptions->LoadFrom(record);
            winnerOptions->exec();
            winnerOptions->StoreTo(record);
            const SetupValues edited = loadSetupValues(record);
            // Only keys already present in values are written back, each from the edited record;
            // no key is added.
            for (auto it = values.begin(); it != values.end(); ++it)
                it.value() = edited.value(it.key());
            return true;
        };
        hooks.design = [this](const QString& templateName, const QString& backgroundName) {
            // The dialogs object is made first because the designer takes its pointer, then it is
            // given the designer back; both are kept and reused.
            if (!designer) {
                designerDialogs = std::make_unique<InspectedDesignerDialogs>();
                designer = std::make_unique<TfrmMainDesigner>(draw, designerDialogs.get());
                designerDialogs->SetDesigner(designer.get());
            }
            return designer->execute(templateName, backgroundName);
        };
        return hooks;
    }

    // Takes the participant number with the most characters. For example, among "7", "42" and
    // "0123" it returns "0123". It returns an empty string when the table has no rows or the query
    // throws a DbError.
    QString longestNumber()
    {
        try {
            Statement query =
                draw.db.prepare(QStringLiteral("SELECT Number FROM Users ORDER BY length(Number) DESC LIMIT 1"));
            return query.step() ? query.columnText(0) : QString();
        } catch (const DbError&) {
            return {};
        }
    }

    // "系统选项设置", after the options password.
    void openSetup()
    {
        if (!passwordGiven(PasswordOccasion::Options))
            return;
        // Calling prizeEditor() here creates the shared prize editor if it does not exist yet. The
        // dialog itself is built once and prepared again before every showing.
        if (!setup) {
            SetupContext context{draw.settings, draw.folders, draw.prompts, prizeTarget(), prizeEditor(),
                                 &module.player()};
            setup = std::make_unique<TfrmSetup>(context, setupHooks(), &main);
        }
        setup->prepare();
        setup->exec();
        // Every window of the preview scene goes with the dialog.
        scenePreview.reset();
    }

    void addTempPrize()
    {
        // The roll is paused first. If no prize is added it resumes here. Otherwise it is left
        // paused, and the callback, given the new prize's index, opens the task and selects that
        // prize.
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
        // Key releases inside the player window go to the main window's key handling, so shortcuts
        // still work while the player has focus. Its menu entry opens the shortcut editor below.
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
        // Parented to the player window and opened on application type 0; the settings list
        // changes only when the editor is accepted.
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
        // One lambda serves both the manual command and the scene's automatic request. Any DbError
        // from either path becomes a tip of kind 2 at the print button, not an exception.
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

// The four connect steps run in this order. The user list command is registered last; it captures
// the CommandWindows object and reaches the record through d.
CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
    d->connectWinners();
    d->connectPrizes();
    d->connectPlayer();
    d->connectPrinting();
    main.setCommandWindow(MainCommand::UserListEdit, [this] { d->openListManager(); });
}

// Defaulted here, where Windows is a complete type, because unique_ptr needs the full type to
// delete it.
CommandWindows::~CommandWindows() = default;
