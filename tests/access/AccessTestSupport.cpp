/*
 * Helpers shared by the access tests: cached password hashes, scripting of modal dialogs from
 * inside their event loop, typing one character at a time, event pumping until a condition holds,
 * and checks that the staged application folder and a CJK font are present.
 */
#include "AccessTestSupport.h"

#include "access/PasswordHash.h"
#include "core/FontSubstitution.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>

const QString& adminHash()
{
    // Computed on the first call only; later calls return the same string.
    static const QString hash = PasswordHash::hash(QStringLiteral("Adm1n!"));
    return hash;
}

const QString& userHash()
{
    static const QString hash = PasswordHash::hash(QStringLiteral("用户pw"));
    return hash;
}

void onNextModal(std::function<void(QWidget*)> script)
{
    // The zero-delay timer fires from inside the modal's own event loop; until a modal window is
    // active, it reschedules itself, so the script can be armed before exec or run is called.
    QTimer::singleShot(0, qApp, [script = std::move(script)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            onNextModal(std::move(script));
            return;
        }
        // The guarded pointer lets the delayed rejection skip a dialog that was deleted in the
        // meantime.
        QPointer<QWidget> watched = modal;
        script(modal);
        QTimer::singleShot(5000, qApp, [watched] {
            if (auto* dialog = qobject_cast<QDialog*>(watched.data()); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
    });
}

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

bool waitUntil(const std::function<bool()>& done)
{
    // A bound for a fault only: the state ends the wait.
    const QDeadlineTimer deadline(20000);
    // Each pass processes events for up to 20 ms; the condition is checked again on return, so a
    // state reached at the deadline still counts.
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

::testing::AssertionResult useStagedAppFolder()
{
    appFolders() = AppFolders(QStringLiteral(SORTIVO_APP_DIR));
    const QString probe = appFolders().systemsFolder() + QStringLiteral("Logo.png");
    if (!QFileInfo::exists(probe))
        return ::testing::AssertionFailure()
               << "missing the staged application folder: no " << probe.toStdString()
               << " (build sortivo_assets)";
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult useCjkFonts()
{
    if (InstallFontSubstitutions().isEmpty())
        return ::testing::AssertionFailure()
               << "missing a CJK font (WenQuanYi Micro Hei or Noto Sans CJK SC; scripts/setup installs it)";
    return ::testing::AssertionSuccess();
}
