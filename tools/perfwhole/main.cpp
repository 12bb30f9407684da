// Whole-program cost of a draw: the program's real start-up on a copy of the staged
// application folder, with one prize of 10 per round drawn from N generated participants
// (with --photos each has a photo and the display shows pictures). The operator's keys
// reach it through the X server. In each situation (ready scene, scene shown, nothing
// animating, rolling) it samples the CPU time of this process (the program) and of the X
// server over a window, the resident memory and, while rolling, the roll ticks that came
// more than 5 ms late, and prints one line per situation. With --shots it saves the ready
// scene, the stopped round and the credits with every animation held still at its first
// frame, so pictures taken before and after a change can be compared pixel by pixel.

#include "core/AppFolders.h"
#include "core/SysPublicModule.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"
#include "draw/SceneForm.h"
#include "core/Settings.h"
#include "graphics/ColorLights.h"
#include "graphics/FramePacer.h"
#include "graphics/MarqueeText.h"
#include "marquee/MarqueeWinner.h"
#include "scene/LateTicks.h"
#include "graphics/GDICtrlsList.h"
#include "mainwin/Main.h"
#include "mainwin/ShellApplication.h"
#include "mainwin/Startup.h"
#include "media/OfflineAudioOutput.h"
#include "platform/RandomSource.h"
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
#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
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

// A distinct portrait photo per participant, as an event's list would carry.
QString makePhoto(int i)
{
    const QString name = QStringLiteral("p%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    QImage photo(600, 800, QImage::Format_RGB32);
    QPainter p(&photo);
    QLinearGradient shade(0, 0, 600, 800);
    shade.setColorAt(0, QColor::fromHsv((i * 37) % 360, 120, 230));
    shade.setColorAt(1, QColor::fromHsv((i * 37 + 90) % 360, 200, 90));
    p.fillRect(photo.rect(), shade);
    p.setBrush(QColor(240, 220, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(170, 150, 260, 320));
    p.drawRoundedRect(QRect(90, 520, 420, 300), 120, 120);
    p.setPen(Qt::white);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 48, QFont::Bold));
    p.drawText(QRect(0, 20, 600, 110), Qt::AlignCenter, QString::number(i));
    p.end();
    photo.save(appFolders().photoFolder() + name, "JPG", 85);
    return name;
}

// One prize of ten per round, its ten winners of the first round designated (so that a
// stopped round shows the same numbers on every run), and N numbered participants.
void makeTask(TfrmPublic& module, int participants, bool photos)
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
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO Users (Number, ImageFile, Group_ID) VALUES (:Number, :ImageFile, 1)"));
    for (int i = 1; i <= participants; ++i) {
        insert.bind(":Number", QStringLiteral("%1").arg(i, 7, 10, QLatin1Char('0')));
        if (photos)
            insert.bind(":ImageFile", makePhoto(i));
        else
            insert.bindNull(":ImageFile");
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
    FramePacer::instance().presentNow();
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

// Compares two pictures (before and after a change): the differing pixels and their box;
// with `marked` also a copy of the first, dimmed, with the differing pixels in red.
int comparePictures(const QString& first, const QString& second, const QString& marked = {})
{
    const QImage a(first);
    const QImage b(second);
    if (a.isNull() || b.isNull() || a.size() != b.size()) {
        say(QStringLiteral("cannot compare %1 with %2").arg(first, second));
        return 1;
    }
    int differing = 0;
    QRect box;
    QImage marks = marked.isEmpty() ? QImage() : a.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool differs = a.pixel(x, y) != b.pixel(x, y);
            if (differs) {
                ++differing;
                box |= QRect(x, y, 1, 1);
            }
            if (!marks.isNull())
                marks.setPixel(x, y, differs ? qRgb(255, 0, 0) : qRgb(qGray(a.pixel(x, y)) / 3, qGray(a.pixel(x, y)) / 3, qGray(a.pixel(x, y)) / 3));
        }
    if (!marks.isNull())
        marks.save(marked);
    std::printf("%s %s: %d pixels differ", qPrintable(first), qPrintable(second), differing);
    if (differing)
        std::printf(", within %dx%d at %d,%d", box.width(), box.height(), box.x(), box.y());
    std::printf("\n");
    return 0;
}

// The scene's animated decorations (colour lights and marquee texts).
QList<TAGraphicControl*> decorations(QWidget* panel)
{
    QList<TAGraphicControl*> found;
    for (TAGraphicControl* c : panel->findChildren<TAGraphicControl*>())
        if (qobject_cast<TAColorLights*>(c) || qobject_cast<TAMarqueeText*>(c))
            found << c;
    return found;
}

// Holds every decoration still at its first frame (lights at phase 0, marquee text at
// its start), painted on the scene as when disabled, so a picture does not depend on
// when it was taken. `still` false lets them run again.
void holdDecorations(QWidget* panel, bool still)
{
    for (TAGraphicControl* c : decorations(panel)) {
        c->setEnabled(!still);
        if (!still)
            continue;
        if (auto* lights = qobject_cast<TAColorLights*>(c)) {
            lights->SetPhase(0);
            lights->BuildFrame();
        } else if (auto* marquee = qobject_cast<TAMarqueeText*>(c)) {
            // A bounce mode puts the text at its start; the mode put back keeps it there.
            const Marquee::TRollMode mode = marquee->RollMode();
            marquee->SetRollMode(mode == Marquee::rdLeftRight ? Marquee::rdUpDown : Marquee::rdLeftRight);
            marquee->SetRollMode(mode);
            TMarqueeLace lace;
            lace.Assign(marquee->MarqueeLace());
            marquee->SetMarqueeLace(&lace);   // the lace back at its start
        }
        // The overlay covers the control, which then paints nothing: off with it, so
        // the still frame shows.
        c->HideOverlay();
        c->update();
    }
}

class Sampler {
public:
    Sampler(qint64 xServerPid, int windowMs, QString label)
        : m_xPid(xServerPid), m_windowMs(windowMs), m_label(std::move(label)) {}

    // `rolling`: also counts the roll ticks that came late.
    void measure(const QString& situation, bool rolling = false)
    {
        run(1000);   // the situation settles
        LateTicks& late = LateTicks::roll();
        late.reset();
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
        const QString lateText = rolling ? QStringLiteral("%1/%2").arg(late.late()).arg(late.ticks())
                                         : QStringLiteral("-");
        std::printf("%-10s %-26s %9s %9s %8.0f %11s\n", qPrintable(m_label), qPrintable(situation),
                    qPrintable(rate(selfBefore, selfAfter)), qPrintable(rate(xBefore, xAfter)),
                    selfAfter.residentMb, qPrintable(lateText));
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
    options.addOption({QStringLiteral("idle"),
                       QStringLiteral("Also measure the ready scene, the scene shown and nothing animating.")});
    options.addOption({QStringLiteral("photos"), QStringLiteral("Every participant has a photo; pictures roll.")});
    options.addOption({QStringLiteral("shots"),
                       QStringLiteral("Folder for the ready scene, stopped round and credits pictures."),
                       QStringLiteral("folder")});
    options.addOption({QStringLiteral("compare"), QStringLiteral("Compare two pictures and end.")});
    options.addPositionalArgument(QStringLiteral("pictures"),
                                  QStringLiteral("With --compare: two PNG files, and where to mark their differences."));
    options.process(app);
    if (options.isSet(QStringLiteral("compare"))) {
        const QStringList pictures = options.positionalArguments();
        if (pictures.size() == 2 || pictures.size() == 3)
            return comparePictures(pictures[0], pictures[1], pictures.value(2));
        return 2;
    }

    QTemporaryDir work;
    if (!work.isValid() || !shots::copyFolder(options.value(QStringLiteral("app")), work.path())) {
        say(QStringLiteral("cannot prepare the application folder copy"));
        return 1;
    }
    appFolders() = AppFolders(work.path());
    QDir().mkpath(appFolders().photoFolder());
    const int participants = options.value(QStringLiteral("participants")).toInt();
    const bool photos = options.isSet(QStringLiteral("photos"));
    const bool idle = options.isSet(QStringLiteral("idle"));
    const QString shots = options.value(QStringLiteral("shots"));
    const auto shoot = [&](const QString& name) {
        if (shots.isEmpty())
            return;
        QDir().mkpath(shots);
        QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QLatin1Char('/') + name);
    };
    LateTicks::roll().setEnabled(true);

    return shots::sayingFailures([&] {
        // Pictures are compared between builds: the same draw each time.
        ProgramShell shell(std::make_unique<OfflineAudioOutput>(),
                           shots.isEmpty() ? nullptr : std::make_unique<SeededRandomSource>(21));
        TfrmPublic& module = shell.module();
        makeTask(module, participants, photos);
        if (photos) {
            // What the list manager switches to for a list with photos.
            settings().LotteryDispMode = 1;
            settings().TextListLayout = 2;
        }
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
                        options.value(QStringLiteral("window")).toInt(),
                        photos ? QStringLiteral("%1 photos").arg(participants) : QString::number(participants));
        const auto checkScreen = [&](const QString& situation) {
            say(QStringLiteral("%1: %2 pixels differ from a whole repaint")
                    .arg(situation)
                    .arg(screenAgainstWholeRepaint(window)));
        };
        const auto shootStill = [&](const QString& name) {
            if (shots.isEmpty())
                return;
            holdDecorations(scene.panel(), true);
            run(300);
            shoot(name);
            holdDecorations(scene.panel(), false);
        };

        run(1000);
        if (idle) {
            sampler.measure(QStringLiteral("ready scene"));
            checkScreen(QStringLiteral("ready scene"));
        }
        shootStill(QStringLiteral("ready.png"));
        keyboard.type(XKeyboard::Key::CtrlO);
        if (!waitUntil([&] { return scene.sceneShown(); })) {
            say(QStringLiteral("the task did not open"));
            return 1;
        }
        if (idle) {
            sampler.measure(QStringLiteral("scene shown, not rolling"));
            checkScreen(QStringLiteral("scene shown"));
            // What the operator gets by switching the decorations off in the designer.
            const QList<TAGraphicControl*> shown = decorations(scene.panel());
            for (TAGraphicControl* c : shown)
                c->SetUserVisible(false);
            sampler.measure(QStringLiteral("nothing animating"));
            for (TAGraphicControl* c : shown)
                c->SetUserVisible(true);
        }
        keyboard.type(XKeyboard::Key::Space);
        if (!waitUntil([&] { return scene.state() == DrawState::Rolling; })) {
            say(QStringLiteral("the roll did not start"));
            return 1;
        }
        sampler.measure(QStringLiteral("rolling 10"), true);
        checkScreen(QStringLiteral("rolling"));
        keyboard.type(XKeyboard::Key::Space);
        if (!waitUntil([&] { return scene.state() != DrawState::Rolling; }))
            say(QStringLiteral("the roll did not stop"));
        run(1500);
        checkScreen(QStringLiteral("stopped"));
        if (!shots.isEmpty()) {
            // The winners come out in a random order: shown sorted, the way a stopped round
            // draws them, so that pictures of two runs can be compared.
            for (TATextImageList* display : scene.panel()->findChildren<TATextImageList*>()) {
                QList<std::pair<QString, QString>> entries;
                for (int i = 0; i < display->Count(); ++i)
                    entries.append({display->Text(i), display->ImageFile(i)});
                std::sort(entries.begin(), entries.end());
                for (int i = 0; i < entries.size(); ++i)
                    display->Overwrite(i, entries[i].first, entries[i].second);
                display->ShowContent(false);
            }
        }
        shootStill(QStringLiteral("stopped.png"));

        if (!shots.isEmpty()) {
            // The credits come with the next press; held at a fixed point of their scroll.
            keyboard.type(XKeyboard::Key::Space);
            TfrmMarqueeWinner& credits = window.winnerWindow();
            if (waitUntil([&] { return scene.winnerWindowVisible() && credits.ScrollPos() > 20; }, 10000)) {
                credits.TogglePause();
                const int target = 300;
                for (int step = 0; step < 5000 && credits.ScrollPos() != target; ++step)
                    credits.ScrollStep();
                say(QStringLiteral("credits held at %1").arg(credits.ScrollPos()));
                holdDecorations(scene.panel(), true);
                run(300);
                shoot(QStringLiteral("credits.png"));
            } else {
                say(QStringLiteral("the credits did not show"));
            }
        }
        shell.shutDown();
        return 0;
    });
}
