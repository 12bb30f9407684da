// scenescreens <output folder> [application folder]
//
// Runs one round of the sample task on the real scene at 1920 × 1080 and saves
// "scene-ready.png", "scene-rolling.png" and "scene-stopped.png". The application folder
// (default: the build's staged one) is copied first, so it is never changed.

#include "core/AppFolders.h"
#include "core/FontSubstitution.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/Settings.h"
#include "core/SysPublic.h"
#include "db/DrawDatabase.h"
#include "draw/DrawContext.h"
#include "draw/DrawStatus.h"
#include "draw/SceneForm.h"
#include "platform/Clock.h"
#include "platform/KeyboardState.h"
#include "platform/Prompts.h"
#include "platform/RandomSource.h"
#include "scene/GLSceneObject.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>

namespace {

// Makes PNG pictures of the draw scene in three states, working on a temporary copy of the
// application folder. copyTree walks every file under `from` and recreates it under `to`. main
// then points appFolders() at the copy and builds a DrawContext from a seeded random source, a
// fake clock, a fake keyboard and scripted prompts, so nothing depends on real time or a user. The
// scene sits in a frameless 1920 × 1080 host widget. Between pictures the fake clock is moved on
// and the engine is ticked by hand, and save lets the event loop run 400 ms before grabbing the
// host.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        // No separator is added between `to` and the relative path, so `to` must end with '/';
        // with `to` = "/tmp/w/" and source "<from>skins/a.png" the target is "/tmp/w/skins/a.png".
        // QFile::copy does not overwrite, so a file already at the target ends the copy with
        // false.
        const QString target = to + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(source, target))
            return false;
    }
    return true;
}

// Lets the animated controls (lights, marquee texts) draw their first frames.
void settle()
{
    QEventLoop loop;
    // The timer is bound to this loop, so its quit ends only this wait, after 400 ms.
    QTimer::singleShot(400, &loop, &QEventLoop::quit);
    loop.exec();
}

bool save(QWidget& host, const QString& folder, const QString& name, QTextStream& out)
{
    settle();
    const QString path = QDir(folder).filePath(name);
    // grab renders the host and its child scene itself, so it works on the offscreen platform too.
    if (!host.grab().save(path)) {
        out << "cannot write " << path << '\n';
        return false;
    }
    out << path << '\n';
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless one is already chosen, so no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        out << "usage: scenescreens <output folder> [application folder]\n";
        return 2;
    }
    const QString outFolder = args.at(1);
    const QString staged = args.size() > 2 ? args.at(2) : QStringLiteral(SCENESCREENS_APP_DIR);
    if (!QDir().mkpath(outFolder)) {
        out << "cannot create " << outFolder << '\n';
        return 1;
    }
    InstallFontSubstitutions();

    QTemporaryDir work;
    // Both paths get a trailing '/' because copyTree joins them without a separator; the copy is
    // deleted when `work` goes out of scope as main returns.
    if (!work.isValid() || !copyTree(QDir(staged).absolutePath() + '/', work.path() + '/')) {
        out << "cannot copy the application folder " << staged << '\n';
        return 1;
    }
    // Skins, templates, prizes and the database are all looked up through appFolders(), so it must
    // point at the copy before any of them is loaded.
    appFolders() = AppFolders(work.path());
    appFolders().createFolders();
    themeSkins() = LoadThemeSkins(appFolders().skinsFolder());

    TSettings& s = settings();
    // Only reported; the run goes on either way.
    const bool haveTemplate = QFileInfo(appFolders().templatesFolder() + s.SceneTemplate).isFile();
    out << "template \"" << s.SceneTemplate << "\": " << (haveTemplate ? "found" : "missing, none used")
        << '\n';

    TPrizeTable prizes;
    TIniFileEx prizeStore(appFolders().prizesFile());
    DrawDatabase database;
    database.open(appFolders().databaseFile());
    ShellState shell;
    SeededRandomSource random(20240101);
    FakeClock clock;
    FakeKeyboardState keyboard;
    ScriptedPrompts prompts;
    prompts.wizardAnswers = {true};   // the sample task
    DrawContext context{s, prizes, prizeStore, database.connection(), shell, drawStatus(),
                        appFolders(), random, clock, keyboard, prompts};

    QWidget host;
    host.setWindowFlag(Qt::FramelessWindowHint);
    host.resize(1920, 1080);
    host.show();
    TSceneObject scene(&host, context, nullptr, nullptr);
    scene.applyAppearance(true);
    // Without an open task there is nothing to picture, so the tool stops with 1 before the first
    // save.
    if (!scene.openTask()) {
        out << "the sample task did not open\n";
        return 1;
    }
    scene.applyAppearance(true);   // the prize's font size, now that there is a prize

    bool ok = save(host, outFolder, QStringLiteral("scene-ready.png"), out);
    // The fake clock moves only when told: 5 s pass before each press.
    clock.advanceSeconds(5);
    scene.press();
    // Twelve ticks 20 ms apart give the rolling display 240 ms of fake time before the second
    // picture.
    for (int i = 0; i < 12; ++i) {
        clock.advanceMs(20);
        scene.engine().tick();
    }
    // save comes first in the `&&`, so every picture is still attempted after an earlier failure,
    // while `ok` keeps that failure.
    ok = save(host, outFolder, QStringLiteral("scene-rolling.png"), out) && ok;
    clock.advanceSeconds(5);
    scene.press();
    ok = save(host, outFolder, QStringLiteral("scene-stopped.png"), out) && ok;
    // Lists every prompt the scene raised during the run, as recorded by the scripted prompts.
    for (const QString& call : prompts.calls)
        out << "prompt: " << call << '\n';
    return ok ? 0 : 1;
}
