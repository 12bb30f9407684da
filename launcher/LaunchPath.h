#pragma once

#include <QString>
#include <QStringList>

namespace openlet {

// Where the launcher finds its settings and what it opens. Paths given in either
// separator style ("\\" or "/") are accepted; results always use "/".
struct LaunchTarget
{
    QString path;          // the document or program to open
    QString workingFolder; // the folder part of `path`, made the current directory
    int upCount = 0;       // number of "..\\" removed from the settings value
};

// The settings file beside the executable: its folder, the first dot-separated part
// of its file name, and ".ini" (Show.Me.exe reads Show.ini).
QString settingsFilePath(const QString &programPath);

// Resolves the settings value `document` against the launcher at `programPath`:
// every "..\\" anywhere in the value climbs one folder out of the launcher's folder.
LaunchTarget resolveTarget(const QString &programPath, const QString &document);

} // namespace openlet
