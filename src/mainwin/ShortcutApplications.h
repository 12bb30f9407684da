#pragma once

#include "core/ShortCutList.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One of the operator's shortcut applications: a line "command=shortcut text" where the
// command is one of five prefixes followed by its argument.
struct ShortcutApplication {
    enum class Kind { ChangeTemplate, ChangeBackground, PlayOnce, PlayLooping, OpenFile };
    Kind kind = Kind::OpenFile;
    QString argument;
    TShortCut shortcut = 0;

    bool operator==(const ShortcutApplication&) const = default;
};

// What the applications act on; the main window implements it.
class ShortcutApplicationTarget {
public:
    virtual ~ShortcutApplicationTarget() = default;
    virtual void changeTemplate(const QString& name) = 0;
    virtual void changeBackground(const QString& name) = 0;
    virtual void playMusic(const QString& file, bool loop) = 0;
    virtual void openFile(const QString& file) = 0;
};

namespace ShortcutApplications {

// The line split at its last "="; nothing for a line without a known prefix or without
// a shortcut that names a key.
std::optional<ShortcutApplication> parse(const QString& line);

// The document an "打开文件:" application opens: its argument as an absolute path, a
// relative one taken in the application folder. What the desktop's open action receives
// is then always a file, never something it could read as one of its options ("-x").
QString documentPath(const QString& argument);

// The applications of the lines bound to `key`, in list order.
QList<ShortcutApplication> boundTo(const QStringList& lines, TShortCut key);

// Runs every application of the lines bound to `key`, in list order; the count run.
// Documents are handed over as documentPath() gives them.
int run(const QStringList& lines, TShortCut key, ShortcutApplicationTarget& target);

} // namespace ShortcutApplications
