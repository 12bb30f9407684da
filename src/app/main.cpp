#include "core/AppFolders.h"
#include "core/FileError.h"
#include "core/IniError.h"
#include "db/DbError.h"
#include "editors/InstallPropertyDialogs.h"
#include "mainwin/ShellApplication.h"
#include "mainwin/Startup.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

const QString kTitle = QStringLiteral("朔岚全能抽奖软件");

// Start-up and shut-down failures reach the operator as a box titled "提示", and the
// console too, since the program may run without anyone at the screen.
void reportFailure(const QString& message)
{
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    QMessageBox box(QMessageBox::Critical, QStringLiteral("提示"), message, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

template <typename Action>
bool runReporting(Action action)
{
    try {
        action();
        return true;
    } catch (const IniError& e) {
        reportFailure(e.message());
    } catch (const FileError& e) {
        reportFailure(e.message());
    } catch (const DbError& e) {
        reportFailure(e.message());
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    ShellApplication app(argc, argv);
    app.setApplicationName(kTitle);
    // The program speaks Chinese, so do Qt's own dialog texts (file dialogs, buttons).
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    appFolders() = AppFolders(QCoreApplication::applicationDirPath());
    installPropertyDialogs();

    // A failed start-up ends the program before any file is written.
    std::unique_ptr<ProgramShell> shell;
    if (!runReporting([&] { shell = std::make_unique<ProgramShell>(); }))
        return 1;

    // A fault in an event handler is reported and the task's files saved; the program
    // carries on, with the winners already recorded left as they are.
    app.setFaultHandler([&](const QString& fault) {
        reportFailure(ShellApplication::faultReport(fault, shell->saveStores()));
    });
    // A session logout or a service stop ends the run through the normal shut-down.
    onTerminationSignals([&] { shell->endSession(); });
    const int code = shell->showAndLogin() ? app.exec() : 0;
    app.setFaultHandler(nullptr);
    return runReporting([&] { shell->shutDown(); }) ? code : 1;
}
