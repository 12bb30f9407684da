#pragma once

#include <QPixmap>
#include <QString>

#include <functional>
#include <utility>

class QCommandLineParser;
class QTemporaryDir;
class QWidget;

// What the tools that drive the running program under an X server have in common: their
// log, letting the program run, waiting for its answer, the copy of the application
// folder they run on, their pictures and their checks.
namespace shots {

// One line of the tool's log, on the error stream.
void say(const QString& text);

// Lets the program run (timers, painting) for a while: only for what a picture shows,
// never for what the run checks.
void run(int ms);

// Lets the program run until `done` holds. False when it did not within the bound, which
// is there for a fault only.
bool waitUntil(const std::function<bool()>& done, int boundMs = 30000);

// Copies the folder `from` (hidden files too) into the existing folder `to`. False when
// `from` does not exist or a file cannot be copied.
bool copyFolder(const QString& from, const QString& to);

// The options a picture tool takes: --app, the staged application folder it copies, and
// --out, where its pictures go.
void addFolderOptions(QCommandLineParser& options, const QString& appDefault, const QString& outDefault);

// Copies the staged application folder into `work` and makes the output folder. False,
// and said, when either cannot be made.
bool prepareFolders(const QTemporaryDir& work, const QString& staged, const QString& out);

// A window that never closes must not hang a test run: the tool ends with 1 after `seconds`.
void giveUpAfter(int seconds);

// Runs the tool's body and gives its exit code; a failure of the program's files or
// database is said and gives 1.
int sayingFailures(const std::function<int()>& body);

// Pictures into one folder, each taken once the program has settled for a moment.
class Shooter {
public:
    explicit Shooter(QString folder, int settleMs = 300) : m_folder(std::move(folder)), m_settleMs(settleMs) {}

    // The window's picture, or the whole screen's without one; saved as `name`.
    QPixmap shoot(QWidget* window, const QString& name);
    // True when every picture was saved.
    bool ok() const { return m_ok; }

private:
    QString m_folder;
    int m_settleMs;
    bool m_ok = true;
};

// The tool's checks: each is said with its outcome; ok() when all held.
class Checks {
public:
    bool expect(bool ok, const QString& what);
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
};

} // namespace shots
