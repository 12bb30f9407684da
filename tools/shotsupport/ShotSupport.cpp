/*
 * Gives the picture tools their shared plumbing. Every message goes to the error stream through
 * say, and waiting is done by pumping the Qt event loop, never by sleeping, so timers and painting
 * go on. Shooter and Checks each keep one flag that a single failure clears for good, so a tool
 * can combine both at the end into its exit code.
 */
#include "ShotSupport.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "db/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace shots {

void say(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
}

void run(int ms)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool waitUntil(const std::function<bool()>& done, int boundMs)
{
    const QDeadlineTimer deadline(boundMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return done();
}

bool copyFolder(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists())
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(path);
        // Directories are made with mkpath and files copied; QFile::copy does not overwrite, so a
        // file already in `to` ends the copy with false.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}

void addFolderOptions(QCommandLineParser& options, const QString& appDefault, const QString& outDefault)
{
    options.addOption({QStringLiteral("app"), QStringLiteral("Staged application folder."),
                       QStringLiteral("folder"), appDefault});
    options.addOption({QStringLiteral("out"), QStringLiteral("Where the pictures go."),
                       QStringLiteral("folder"), outDefault});
}

bool prepareFolders(const QTemporaryDir& work, const QString& staged, const QString& out)
{
    // The checks short-circuit: when the copy fails, the output folder is not made.
    if (work.isValid() && copyFolder(staged, work.path()) && QDir().mkpath(out))
        return true;
    say(QStringLiteral("cannot prepare the application folder copy or the output folder"));
    return false;
}

void giveUpAfter(int seconds)
{
    QTimer::singleShot(seconds * 1000, [seconds] {
        say(QStringLiteral("FAILED: gave up after %1 seconds").arg(seconds));
        // std::_Exit ends the process at once without destructors or atexit handlers, so temporary
        // folders are left behind; the timer can fire from any running event loop, a modal
        // dialog's too.
        std::_Exit(1);
    });
}

int sayingFailures(const std::function<int()>& body)
{
    try {
        // Only these three error types become 1; any other exception leaves the function.
        return body();
    } catch (const IniError& e) {
        say(e.message());
    } catch (const FileError& e) {
        say(e.message());
    } catch (const DbError& e) {
        say(e.message());
    }
    return 1;
}

QPixmap Shooter::shoot(QWidget* window, const QString& name)
{
    run(m_settleMs);
    const QString path = m_folder + QLatin1Char('/') + name;
    // grabWindow(0) pictures the whole primary screen.
    const QPixmap picture = window ? window->grab() : QGuiApplication::primaryScreen()->grabWindow(0);
    const bool saved = picture.save(path);
    say((saved ? QStringLiteral("wrote ") : QStringLiteral("could not write ")) + path);
    // Once a save has failed, ok() stays false for the rest of the run.
    m_ok = m_ok && saved;
    return picture;
}

bool Checks::expect(bool ok, const QString& what)
{
    say((ok ? QStringLiteral("ok: ") : QStringLiteral("FAILED: ")) + what);
    m_ok = m_ok && ok;
    return ok;
}

} // namespace shots
