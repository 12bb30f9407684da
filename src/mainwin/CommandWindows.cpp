#include "mainwin/CommandWindows.h"

#include "core/SysPublicModule.h"
#include "mainwin/Main.h"

#ifdef SORTIVO_HAS_LISTWIN
#include "access/PasswordPolicy.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "graphics/PhotoCache.h"
#include "listwin/ListDataEdit.h"
#include "listwin/ListWindowDialogs.h"
#include "mainwin/AccessGate.h"
#include "scene/GLSceneObject.h"
#endif

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;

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
};

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
#ifdef SORTIVO_HAS_LISTWIN
    main.setCommandWindow(MainCommand::UserListEdit, [this] { d->openListManager(); });
#endif
}

CommandWindows::~CommandWindows() = default;
