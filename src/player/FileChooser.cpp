/*
 * Turns description|patterns filter strings into Qt name filters for the standard open dialog, and
 * passes picture choices to the program's own picture dialog.
 */
#include "player/FileChooser.h"

#include "menus/DialogFilter.h"
#include "menus/GDIDlgs.h"

#include <QFileDialog>
#include <QStringList>

QString DialogFileChooser::openFile(QWidget* parent, const QString& filter)
{
    QStringList filters;
    for (const FileFilter& entry : ParseFileFilter(filter))
        filters << entry.nameFilter();
    // A bare "*.*" has no description of its own.
    if (filters.isEmpty())
        filters << QStringLiteral("(%1)").arg(filter);
    // The empty directory and caption use Qt's defaults; a cancelled dialog returns an empty
    // string.
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filters.join(QStringLiteral(";;")));
}

QString DialogFileChooser::openPicture(QWidget* parent)
{
    TAOpenPictureDialog dialog(parent);
    return dialog.Execute() ? dialog.FileName() : QString();
}
