#include "mainwin/CommandWindows.h"

#include "core/SysPublicModule.h"
#include "mainwin/Main.h"

#ifdef SORTIVO_HAS_PLAYER
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "media/BassPlayer.h"
#include "player/BassPlayerWindow.h"
#include "player/FileChooser.h"
#include "player/ShortcutApplicEdit.h"
#endif

struct CommandWindows::Windows {
    TfrmMain& main;
    TfrmPublic& module;
    DrawContext draw;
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

CommandWindows::CommandWindows(TfrmMain& main, TfrmPublic& module, const DrawContext& draw)
    : d(std::make_unique<Windows>(Windows{main, module, draw}))
{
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
