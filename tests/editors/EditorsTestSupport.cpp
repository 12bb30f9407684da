/*
 * Implements the editor test helpers. onNextModal re-queues itself through the event loop until a
 * modal widget is active, runs the script on it, and then arms a five-second timer.
 * ScriptedPickers installs lambdas into the global editorPickers() that record each request and
 * consume queued answers, and its destructor puts the platform pickers back.
 */
#include "EditorsTestSupport.h"

#include "core/FontSubstitution.h"
#include "editors/EditorPickers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QTimer>

void onNextModal(std::function<void(QWidget*)> script)
{
    // A zero-delay shot runs once control returns to the event loop, which the modal run keeps
    // turning. If no modal widget is up yet, the script is queued again for the next pass.
    QTimer::singleShot(0, qApp, [script = std::move(script)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            onNextModal(std::move(script));
            return;
        }
        // QPointer becomes null when the dialog is destroyed, so the late timer never touches a
        // deleted window, and the isVisible check spares one the script already closed.
        QPointer<QWidget> watched = modal;
        script(modal);
        QTimer::singleShot(5000, qApp, [watched] {
            if (auto* dialog = qobject_cast<QDialog*>(watched.data()); dialog && dialog->isVisible())
                dialog->done(QDialog::Rejected);
        });
    });
}

ScriptedPickers::ScriptedPickers()
{
    // These lambdas capture this, so they must not outlive the object; the destructor replaces
    // them.
    editorPickers().chooseColor = [this](QWidget*, TColor& color) {
        colorsAskedWith << color;
        if (colorAnswers.isEmpty())
            return false;
        color = colorAnswers.takeFirst();
        return true;
    };
    editorPickers().chooseFont = [this](QWidget*, TFontData& font) {
        fontsAskedWith << font;
        if (fontAnswers.isEmpty())
            return false;
        font = fontAnswers.takeFirst();
        return true;
    };
}

ScriptedPickers::~ScriptedPickers()
{
    editorPickers() = platformPickers();
}

// Returns true when at least one substitution was installed.
bool useCjkFonts()
{
    return !InstallFontSubstitutions().isEmpty();
}

QString shotsFolder()
{
    const QString folder = qEnvironmentVariable("SORTIVO_SHOTS_DIR",
                                                QDir::currentPath() + QStringLiteral("/shots"));
    QDir().mkpath(folder);
    return folder;
}
