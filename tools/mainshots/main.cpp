// Screenshots of the running program: the ready scene with the bottom bar, the task
// menu, a roll, a stopped round and the winner credits. The program starts as it does
// for the operator, on a copy of the staged application folder, so nothing of the
// build's own folder changes. The operator's keys reach it through the X server, and the
// whole task is drawn to the credits; the tool fails unless every prize ends up recorded.

#include "core/AppFolders.h"
#include "core/FileError.h"
#include "core/IniError.h"
#include "core/SysPublicModule.h"
#include "db/DbError.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "draw/SampleTask.h"
#include "draw/SceneForm.h"
#include "mainwin/Main.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include "XKeyboard.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>

namespace {

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

// Lets the program run (timers, painting) for a while.
void run(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool copyFolder(const QString& from, const QString& to)
{
    QDir source(from);
    if (!source.exists())
        return false;
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        if (it.fileInfo().isDir()) {
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

class Shooter {
public:
    explicit Shooter(QString folder) : m_folder(std::move(folder)) {}

    bool shoot(const QString& name)
    {
        run(300);
        const QString path = m_folder + QLatin1Char('/') + name;
        const bool saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        say((saved ? QStringLiteral("wrote ") : QStringLiteral("could not write ")) + path);
        m_ok = m_ok && saved;
        return saved;
    }
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    bool m_ok = true;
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
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("app"), QStringLiteral("Staged application folder."),
                       QStringLiteral("folder"), QStringLiteral(SHOTS_APP_DIR)});
    options.addOption({QStringLiteral("out"), QStringLiteral("Where the pictures go."),
                       QStringLiteral("folder"), QStringLiteral(SHOTS_DEFAULT_DIR)});
    options.process(app);

    QTemporaryDir work;
    const QString outFolder = options.value(QStringLiteral("out"));
    if (!work.isValid() || !copyFolder(options.value(QStringLiteral("app")), work.path())
        || !QDir().mkpath(outFolder)) {
        say(QStringLiteral("cannot prepare the application folder copy or the output folder"));
        return 1;
    }
    appFolders() = AppFolders(work.path());

    try {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        // The operator's first-run choice, made beforehand: the demonstration task.
        if (module.prizes().isEmpty()) {
            SystemRandomSource random;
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
        int strokes = 0;
        const auto press = [&](XKeyboard::Key key) {
            keyboard.type(key);
            ++strokes;
        };
        window.activateWindow();
        Shooter shots(outFolder);
        run(1500);

        press(XKeyboard::Key::CtrlO);
        shots.shoot(QStringLiteral("01-ready.png"));

        window.setTaskMenuVisible(true);
        shots.shoot(QStringLiteral("02-task-menu.png"));
        window.setTaskMenuVisible(false);

        press(XKeyboard::Key::Space);
        run(1200);
        shots.shoot(QStringLiteral("03-rolling.png"));
        press(XKeyboard::Key::Space);
        run(800);
        shots.shoot(QStringLiteral("04-stopped.png"));

        // Space through every round; Escape closes the credits between prizes, Ctrl+O opens
        // the task again.
        TSceneObject& scene = window.scene();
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
            run(scene.state() == DrawState::Rolling ? 300 : 150);
        }
        say(QStringLiteral("%1 key strokes").arg(strokes));
        run(3000);
        shots.shoot(QStringLiteral("05-credits.png"));
        const bool recorded = reportRecords(module.prizes());
        shell.shutDown();
        return shots.ok() && recorded ? 0 : 1;
    } catch (const IniError& e) {
        say(e.message());
    } catch (const FileError& e) {
        say(e.message());
    } catch (const DbError& e) {
        say(e.message());
    }
    return 1;
}
