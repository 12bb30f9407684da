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

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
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
};

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
#ifdef SORTIVO_HAS_PRIZES
    main.setCommandWindow(MainCommand::Setup, [this] { d->openPrizeSetup(); });
    main.setCommandWindow(MainCommand::AddTempPrize, [this] { d->addTempPrize(); });
#endif
}

CommandWindows::~CommandWindows() = default;
