// Screenshots of the running program: the ready scene with the bottom bar, the task
// menu, a roll, a stopped round and the winner credits. The program starts as it does
// for the operator, on a copy of the staged application folder, so nothing of the
// build's own folder changes. The operator's keys reach it through the X server, and the
// whole task is drawn to the credits; the tool fails unless every prize ends up recorded.
// The demonstration task is made from a seed (printed, --seed to repeat a run), and each
// key stroke waits for the program's answer to it, not for a time.

#include "core/AppFolders.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "draw/SampleTask.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsList.h"
#include "mainwin/Main.h"
#include "mainwin/ShellApplication.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include "ShotSupport.h"
#include "XKeyboard.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using shots::run;
using shots::say;
using shots::waitUntil;

// What a key stroke changes in the draw: the scene or the credits showing, the draw's
// state, the winners recorded, or, while rolling, the entries shown.
struct DrawProgress {
    bool sceneShown = false;
    bool creditsShown = false;
    DrawState state = DrawState::Ready;
    int drawn = 0;
    QString firstEntry;

    static DrawProgress of(TSceneObject& scene, const TPrizeTable& prizes)
    {
        DrawProgress p;
        p.sceneShown = scene.sceneShown();
        p.creditsShown = scene.winnerWindowVisible();
        p.state = scene.state();
        for (const TPrize& prize : prizes)
            p.drawn += prize.Accumul;
        for (QWidget* element : scene.builtins())
            if (auto* display = qobject_cast<TATextImageList*>(element))
                p.firstEntry = display->Text(0);
        return p;
    }
    bool operator==(const DrawProgress&) const = default;
};

// What the whole task left behind: each prize's valid winners in the database against its
// total, and the history file. True when every prize was drawn in full and logged.
bool reportRecords(const QList<TPrize>& prizes)
{
    bool complete = !prizes.isEmpty();
    for (int i = 0; i < prizes.size(); ++i) {
        Statement count = drawDatabase().connection().prepare(
            QStringLiteral("SELECT COUNT(*) FROM Winners WHERE PrizeID = :p AND Invalid = 0"));
        count.bind(":p", i);
        const int winners = count.step() ? count.columnInt(0) : -1;
        say(QStringLiteral("%1: %2 of %3 winners recorded").arg(prizes[i].Name).arg(winners).arg(prizes[i].Total));
        complete = complete && winners == prizes[i].Total;
    }
    QFile history(appFolders().historyFile());
    const QByteArray log = history.open(QIODevice::ReadOnly) ? history.readAll() : QByteArray();
    say(QStringLiteral("History.txt: %1 bytes, %2 lines").arg(log.size()).arg(log.count("\r\n")));
    return complete && !log.isEmpty();
}

} // namespace

int main(int argc, char** argv)
{
    ShellApplication app(argc, argv);
    QCommandLineParser options;
    shots::addFolderOptions(options, QStringLiteral(SHOTS_APP_DIR), QStringLiteral(SHOTS_DEFAULT_DIR));
    options.addOption({QStringLiteral("seed"), QStringLiteral("Seed of the demonstration task."),
                       QStringLiteral("number"), QStringLiteral("20261216")});
    options.process(app);

    QTemporaryDir work;
    const QString outFolder = options.value(QStringLiteral("out"));
    if (!shots::prepareFolders(work, options.value(QStringLiteral("app")), outFolder))
        return 1;
    appFolders() = AppFolders(work.path());

    return shots::sayingFailures([&] {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        // The operator's first-run choice, made beforehand: the demonstration task.
        if (module.prizes().isEmpty()) {
            const quint64 seed = options.value(QStringLiteral("seed")).toULongLong();
            say(QStringLiteral("demonstration task from seed %1").arg(seed));
            SeededRandomSource random(seed);
            SampleTask::create(module.prizes(), module.prizeStore(), drawDatabase().connection(), random);
        }
        if (!shell.showAndLogin())
            return 1;
        TfrmMain& window = shell.mainWindow();
        XKeyboard keyboard;
        if (!keyboard.available()) {
            say(QStringLiteral("needs an X display with the XTEST extension (run it through scripts/xvfb-shots)"));
            return 1;
        }
        TSceneObject& scene = window.scene();
        int strokes = 0;
        // Types the key and waits until the draw answers it.
        const auto press = [&](XKeyboard::Key key) {
            const DrawProgress before = DrawProgress::of(scene, module.prizes());
            keyboard.type(key);
            ++strokes;
            if (!waitUntil([&] { return !(DrawProgress::of(scene, module.prizes()) == before); }))
                say(QStringLiteral("key stroke %1 changed nothing").arg(strokes));
            // A roll stops only on entries it has shown.
            waitUntil([&] {
                const DrawProgress now = DrawProgress::of(scene, module.prizes());
                return now.state != DrawState::Rolling || !now.firstEntry.isEmpty();
            });
        };
        window.activateWindow();
        if (!waitUntil([&] { return window.isActiveWindow(); }))
            say(QStringLiteral("the main window did not get the keyboard"));
        shots::Shooter pictures(outFolder);

        press(XKeyboard::Key::CtrlO);   // typed quickly: Ctrl goes up before the letter
        pictures.shoot(nullptr, QStringLiteral("01-ready.png"));

        window.setTaskMenuVisible(true);
        pictures.shoot(nullptr, QStringLiteral("02-task-menu.png"));
        window.setTaskMenuVisible(false);

        press(XKeyboard::Key::Space);
        run(1200);   // a roll in motion for the picture
        pictures.shoot(nullptr, QStringLiteral("03-rolling.png"));
        press(XKeyboard::Key::Space);
        pictures.shoot(nullptr, QStringLiteral("04-stopped.png"));

        // Space through every round; Escape closes the credits between prizes, Ctrl+O opens
        // the task again.
        while (strokes < 300) {
            if (scene.winnerWindowVisible()) {
                if (scene.engine().allFinished())
                    break;
                press(XKeyboard::Key::Escape);
            } else if (!scene.sceneShown()) {
                press(XKeyboard::Key::CtrlO);
            } else {
                press(XKeyboard::Key::Space);
            }
        }
        say(QStringLiteral("%1 key strokes").arg(strokes));
        run(3000);   // the credits scroll in for the picture
        pictures.shoot(nullptr, QStringLiteral("05-credits.png"));
        const bool recorded = reportRecords(module.prizes());
        shell.shutDown();
        return pictures.ok() && recorded ? 0 : 1;
    });
}
