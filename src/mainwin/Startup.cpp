/*
 * Builds and tears down the program's parts in a fixed order. The constructor creates the shared
 * module around the audio output and registers the scene classes. It then builds the prompt
 * dialogs, the splash, the password dialogs and the access gate, and last the main window and
 * command windows from one draw context, hiding the splash at the end. showAndLogin comes next.
 * shutDown releases the windows, unregisters the classes, hashes stored passwords and has the
 * module write its files; m_shutDown lets it run only once.
 */
#include "mainwin/Startup.h"

#include "access/CheckPassword.h"
#include "access/InputDialog.h"
#include "access/InputLockPassword.h"
#include "access/InputPassword.h"
#include "access/Logo.h"
#include "access/OperatHelp.h"
#include "access/PasswordHash.h"
#include "access/TipWizard.h"
#include "access/ToolTips.h"
#include "access/WidgetPrompts.h"
#include "core/AppFolders.h"
#include "core/IniError.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "draw/DrawStatus.h"
#include "graphics/SceneClasses.h"
#include "mainwin/AccessGate.h"
#include "mainwin/CommandWindows.h"
#include "mainwin/Main.h"
#include "mainwin/ReportingAudioOutput.h"
#include "media/AudioOutput.h"
#include "media/SdlAudioOutput.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/RandomSource.h"
#include "rtti/ComponentClassRegistry.h"

#include <cstdio>

// Declared in start-up order; destroyed in reverse, so the windows go before the
// dialogs they use and the module goes last.
struct ProgramShell::Parts {
    // Created first and destroyed last; audioOutput below points into what it owns.
    std::unique_ptr<TfrmPublic> module;
    // Lets the classes be unregistered once, from shutDown or the destructor, whichever comes
    // first.
    bool classesRegistered = false;
    SystemClock clock;
    std::unique_ptr<RandomSource> random;
    SystemKeyboardState keyboard;
    TToolTips tips;
    std::unique_ptr<TfrmOperatHelp> operatHelp;
    std::unique_ptr<TfrmTipWizard> tipWizard;
    std::unique_ptr<TfrmInputDialog> inputDialog;
    std::unique_ptr<WidgetPrompts> prompts;
    std::unique_ptr<TfrmInputPassword> inputPassword;
    std::unique_ptr<TfrmLogo> logo;
    std::unique_ptr<TfrmInputLockPassword> lockPassword;
    std::unique_ptr<TfrmCheckPassword> checkPassword;
    std::unique_ptr<DialogAccessGate> access;
    std::unique_ptr<TfrmMain> main;
    std::unique_ptr<CommandWindows> commandWindows;
    ReportingAudioOutput* audioOutput = nullptr;   // owned by the module's player

    ~Parts() { unregisterClasses(); }

    void unregisterClasses()
    {
        if (classesRegistered)
            UnregisterSceneClasses(ComponentClassRegistry::instance());
        classesRegistered = false;
    }
};

ProgramShell::ProgramShell(std::unique_ptr<AudioOutput> audioOutput, std::unique_ptr<RandomSource> random)
    : d(std::make_unique<Parts>())
{
    // A null source falls back to the system one, so d->random is never null afterwards.
    d->random = random ? std::move(random) : std::make_unique<SystemRandomSource>();
    auto output = std::make_unique<ReportingAudioOutput>(
        audioOutput ? std::move(audioOutput) : std::make_unique<SdlAudioOutput>());
    // The raw pointer is taken before the move hands ownership to the module; it stays valid while
    // the module lives.
    d->audioOutput = output.get();
    d->module = std::make_unique<TfrmPublic>(std::move(output));
    RegisterSceneClasses(ComponentClassRegistry::instance());
    d->classesRegistered = true;

    d->operatHelp = std::make_unique<TfrmOperatHelp>();
    d->tipWizard = std::make_unique<TfrmTipWizard>(*d->operatHelp);
    d->inputDialog = std::make_unique<TfrmInputDialog>();
    d->prompts = std::make_unique<WidgetPrompts>(d->tips, *d->inputDialog, *d->tipWizard);
    d->inputPassword = std::make_unique<TfrmInputPassword>(*d->prompts);

    d->logo = std::make_unique<TfrmLogo>();
    // Shown once the prompt dialogs exist and hidden at the end of the constructor; the main
    // window also gets a callback that hides it.
    d->logo->showNow();

    d->lockPassword = std::make_unique<TfrmInputLockPassword>(*d->prompts);
    d->checkPassword = std::make_unique<TfrmCheckPassword>(*d->prompts);
    d->access = std::make_unique<DialogAccessGate>(*d->inputPassword, *d->lockPassword);

    TfrmPublic& module = *d->module;
    // One draw context gathers the settings, prize store, database connection, random source,
    // clock, keyboard and prompts for both the main window and the command windows.
    DrawContext draw{settings(), module.prizes(), module.prizeStore(), drawDatabase().connection(),
                     shellState(), drawStatus(), appFolders(), *d->random, d->clock, d->keyboard,
                     *d->prompts};
    MainWindowContext context{draw, &module.player(), *d->access, [this] { d->tips.hide(); }};
    d->main = std::make_unique<TfrmMain>(context);
    d->main->setSplashCloser([this] { d->logo->hide(); });
    d->commandWindows = std::make_unique<CommandWindows>(*d->main, module, draw);

    d->logo->hide();
}

ProgramShell::~ProgramShell()
{
    // An IniError is printed to stderr instead of leaving the destructor.
    if (!m_shutDown) {
        try {
            shutDown();
        } catch (const IniError& e) {
            std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        }
    }
}

bool ProgramShell::showAndLogin()
{
    d->main->showFullScreenNow();
    // A silent sound device is told once, without holding the start-up.
    const QStringList soundMessages = d->audioOutput->takeStartMessages();
    if (!soundMessages.isEmpty())
        d->main->showSoundMessage(soundMessages.join(QLatin1Char('\n')));
    // Fails when the password is refused, and also when a termination request arrived while the
    // question was open; true when LoginAuthenticate is off.
    if (settings().LoginAuthenticate)
        return d->access->askPassword(PasswordMode::General) && !endingSession();
    return true;
}

bool ProgramShell::saveStores()
{
    // After shutDown nothing is written again, and the result is false.
    if (m_shutDown)
        return false;
    try {
        d->module->shutDown();
        return true;
    } catch (const IniError& e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return false;
    }
}

void ProgramShell::endSession()
{
    if (d->main)
        d->main->endSession();
}

bool ProgramShell::endingSession() const
{
    return d->main && d->main->endingSession();
}

TfrmMain& ProgramShell::mainWindow()
{
    return *d->main;
}

TfrmPublic& ProgramShell::module()
{
    return *d->module;
}

void ProgramShell::shutDown()
{
    if (m_shutDown)
        return;
    // Set before the work, so if a step throws, the destructor does not start the shut-down a
    // second time.
    m_shutDown = true;
    // The windows first: they hold the scene and its controls.
    d->commandWindows.reset();
    d->main.reset();
    d->logo.reset();
    d->unregisterClasses();
    // Passwords still stored as plain text from older versions leave as hashes.
    PasswordHash::upgradeStoredPasswords(settings());
    d->module->shutDown();
}
