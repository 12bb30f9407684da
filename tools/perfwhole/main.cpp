// Whole-program cost of a draw: the program's real start-up on a copy of the staged
// application folder, with one prize of 10 per round drawn from N generated participants.
// The operator's keys reach it through the X server. In each situation (ready scene, task
// open, rolling) it samples the CPU time of this process (the program) and of the X server
// over a window, and the resident memory, and prints one line per situation.

#include "core/AppFolders.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "draw/SceneForm.h"
#include "graphics/GDICtrlsList.h"
#include "mainwin/Main.h"
#include "mainwin/ShellApplication.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "scene/GLSceneObject.h"

#include "ProcSample.h"
#include "ShotSupport.h"
#include "XKeyboard.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

using shots::say;
using shots::waitUntil;

// Lets the program run for a while in a real event loop: the tool itself stays asleep
// between the program's events, so its time does not count in the program's figure.
void run(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// One prize of ten per round, its ten winners of the first round designated (so that a
// stopped round shows the same numbers on every run), and N numbered participants.
void makeTask(TfrmPublic& module, int participants)
{
    TPrize prize;
    prize.Name = QStringLiteral("一等奖");
    prize.PrizeName = QStringLiteral("测试奖品");
    prize.Total = 10;
    prize.EachDraw = 10;
    for (int i = 0; i < 10; ++i)
        prize.DefaultList << QStringLiteral("%1=1").arg(i * (participants / 10) + 1, 7, 10, QLatin1Char('0'));
    module.prizes() = {prize};
    savePrizes(module.prizeStore(), module.prizes());

    Database& db = drawDatabase().connection();
    Transaction transaction = db.transaction();
    db.prepare(QStringLiteral("DELETE FROM Users")).run();
    Statement insert = db.prepare(QStringLiteral("INSERT INTO Users (Number, Group_ID) VALUES (:Number, 1)"));
    for (int i = 1; i <= participants; ++i) {
        insert.bind(":Number", QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        insert.run();
        insert.reset();
    }
    transaction.commit();
}

// Pixels where the screen as the program left it differs from a repaint of the whole
// window at once: anything but zero means a frame was shown only in part. No timer runs
// between the two pictures.
int screenAgainstWholeRepaint(QWidget& window)
{
    QCoreApplication::sendPostedEvents();
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    window.repaint();
    const QImage whole = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    if (shown.size() != whole.size())
        return -1;
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            differing += shown.pixel(x, y) != whole.pixel(x, y);
    return differing;
}

// Compares two pictures (before and after a change): the differing pixels and their box.
int comparePictures(const QString& first, const QString& second)
{
    const QImage a(first);
    const QImage b(second);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        say(QStringLiteral("cannot compare %1 with %2").arg(first, second));
        return 1;
    }
    int differing = 0;
    QRect box;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) {
                ++differing;
                box |= QRect(x, y, 1, 1);
            }
    std::printf("%s %s: %d pixels differ", qPrintable(first), qPrintable(second), differing);
    if (differing)
        std::printf(", within %dx%d at %d,%d", box.width(), box.height(), box.x(), box.y());
    std::printf("\n");
    return 0;
}

class Sampler {
public:
    Sampler(qint64 xServerPid, int windowMs, QString label)
        : m_xPid(xServerPid), m_windowMs(windowMs), m_label(std::move(label)) {}

    void measure(const QString& situation)
    {
        run(1000);   // the situation settles
        const ProcSample selfBefore = ProcSample::of(QCoreApplication::applicationPid());
        const ProcSample xBefore = ProcSample::of(m_xPid);
        QElapsedTimer wall;
        wall.start();
        run(m_windowMs);
        const double seconds = wall.elapsed() / 1000.0;
        const ProcSample selfAfter = ProcSample::of(QCoreApplication::applicationPid());
        const ProcSample xAfter = ProcSample::of(m_xPid);
        const auto rate = [seconds](const ProcSample& a, const ProcSample& b) {
            return a.cpuSeconds < 0 || b.cpuSeconds < 0 ? QStringLiteral("-")
                                                        : QString::number((b.cpuSeconds - a.cpuSeconds) / seconds, 'f', 3);
        };
        std::printf("%-10s %-26s %9s %9s %8.0f\n", qPrintable(m_label), qPrintable(situation),
                    qPrintable(rate(selfBefore, selfAfter)), qPrintable(rate(xBefore, xAfter)),
                    selfAfter.residentMb);
        std::fflush(stdout);
    }

private:
    qint64 m_xPid;
    int m_windowMs;
    QString m_label;
};

} // namespace

int main(int argc, char** argv)
{
    ShellApplication app(argc, argv);
    QCommandLineParser options;
    options.addOption({QStringLiteral("app"), QStringLiteral("Staged application folder."),
                       QStringLiteral("folder"), QStringLiteral(SHOTS_APP_DIR)});
    options.addOption({QStringLiteral("participants"), QStringLiteral("Participants generated."),
                       QStringLiteral("count"), QStringLiteral("1000")});
    options.addOption({QStringLiteral("xpid"), QStringLiteral("Process id of the X server."),
                       QStringLiteral("pid"), QStringLiteral("0")});
    options.addOption({QStringLiteral("window"), QStringLiteral("Sampling window per situation."),
                       QStringLiteral("ms"), QStringLiteral("10000")});
    options.addOption({QStringLiteral("idle"), QStringLiteral("Also measure the ready scene and the open task.")});
    options.addOption({QStringLiteral("shots"), QStringLiteral("Folder for the ready and stopped pictures."),
                       QStringLiteral("folder")});
    options.addOption({QStringLiteral("compare"), QStringLiteral("Compare two pictures and end.")});
    options.addPositionalArgument(QStringLiteral("pictures"), QStringLiteral("With --compare: two PNG files."));
    options.process(app);
    if (options.isSet(QStringLiteral("compare"))) {
        const QStringList pictures = options.positionalArguments();
        return pictures.size() == 2 ? comparePictures(pictures[0], pictures[1]) : 2;
    }

    QTemporaryDir work;
    if (!work.isValid() || !shots::copyFolder(options.value(QStringLiteral("app")), work.path())) {
        say(QStringLiteral("cannot prepare the application folder copy"));
        return 1;
    }
    appFolders() = AppFolders(work.path());
    const int participants = options.value(QStringLiteral("participants")).toInt();
    const QString shots = options.value(QStringLiteral("shots"));
    const auto shoot = [&](const QString& name) {
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QLatin1Char('/') + name);
    };

    return shots::sayingFailures([&] {
        ProgramShell shell(std::make_unique<OfflineAudioOutput>());
        TfrmPublic& module = shell.module();
        makeTask(module, participants);
        if (!shell.showAndLogin())
            return 1;
        TfrmMain& window = shell.mainWindow();
        XKeyboard keyboard;
        if (!keyboard.available()) {
            say(QStringLiteral("needs an X display with the XTEST extension"));
            return 1;
        }
        TSceneObject& scene = window.scene();
        window.activateWindow();
        if (!waitUntil([&] { return window.isActiveWindow(); }))
            say(QStringLiteral("the main window did not get the keyboard"));
        Sampler sampler(options.value(QStringLiteral("xpid")).toLongLong(),
                        options.value(QStringLiteral("window")).toInt(), QString::number(participants));

        run(1000);
        if (options.isSet(QStringLiteral("idle")))
            sampler.measure(QStringLiteral("ready scene"));
        shoot(QStringLiteral("ready.png"));
        keyboard.type(XKeyboard::Key::CtrlO);
        if (!waitUntil([&] { return scene.sceneShown(); })) {
            say(QStringLiteral("the task did not open"));
            return 1;
        }
        if (options.isSet(QStringLiteral("idle")))
            sampler.measure(QStringLiteral("task open, not rolling"));
        keyboard.type(XKeyboard::Key::Space);
        if (!waitUntil([&] { return scene.state() == DrawState::Rolling; })) {
            say(QStringLiteral("the roll did not start"));
            return 1;
        }
        sampler.measure(QStringLiteral("rolling 10"));
        say(QStringLiteral("rolling: %1 pixels differ from a whole repaint").arg(screenAgainstWholeRepaint(window)));
        keyboard.type(XKeyboard::Key::Space);
        if (!waitUntil([&] { return scene.state() != DrawState::Rolling; }))
            say(QStringLiteral("the roll did not stop"));
        run(1500);
        say(QStringLiteral("stopped: %1 pixels differ from a whole repaint").arg(screenAgainstWholeRepaint(window)));
        shoot(QStringLiteral("stopped.png"));
        shell.shutDown();
        return 0;
    });
}
