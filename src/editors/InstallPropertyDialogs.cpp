/*
 * Fills one PropertyDialogs record with lambdas that forward to the program's editor dialogs and
 * to the platform's open-file dialog, then installs it through PropertyDialogs::install.
 */
#include "editors/InstallPropertyDialogs.h"

#include "editors/EditorDialogs.h"
#include "propedit/PropertyDialogs.h"

#include <QFileDialog>
#include <QFileInfo>

void installPropertyDialogs()
{
    PropertyDialogs dialogs;
    dialogs.editText = [](QWidget* parent, QString& text) { return editText(parent, text); };
    dialogs.chooseColor = [](QWidget* parent, TColor& color) { return chooseColor(parent, color); };
    dialogs.chooseFont = [](QWidget* parent, TFont& font) { return chooseFont(parent, font); };
    dialogs.editFontEffect = [](QWidget* parent, TFont& font, TAEffect& effect) {
        return editFontEffect(parent, font, effect);
    };
    dialogs.editColorItems = [](QWidget* parent, TColorItems& items) {
        return editColorItems(parent, items);
    };
    dialogs.chooseFile = [](QWidget* parent, QString& fileName) {
        const QString chosen = QFileDialog::getOpenFileName(
            parent, {}, fileName.isEmpty() ? QString() : QFileInfo(fileName).absolutePath());
        if (chosen.isEmpty())
            return false;
        fileName = chosen;
        return true;
    };
    PropertyDialogs::install(dialogs);
}
