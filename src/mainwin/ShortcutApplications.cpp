/*
 * Turns the operator's "command=shortcut" lines into typed applications and runs the ones bound to
 * a released key. parse splits each line, maps the shortcut text through VirtualKeys and matches
 * the command against a fixed prefix table. boundTo keeps the parsed lines whose shortcut equals
 * the key. run dispatches each match to the target method for its kind, and OpenFile arguments go
 * through documentPath first. Nothing is cached, so every run parses the whole list again.
 */
#include "mainwin/ShortcutApplications.h"

#include "core/AppFolders.h"
#include "mainwin/VirtualKeys.h"

#include <QDir>

namespace ShortcutApplications {

namespace {

struct Prefix {
    QString text;
    ShortcutApplication::Kind kind;
};

// Matched with startsWith in this order, so the first prefix a command starts with wins; a command
// with none of them is dropped.
const Prefix kPrefixes[] = {
    {QStringLiteral("更换模板:"), ShortcutApplication::Kind::ChangeTemplate},
    {QStringLiteral("更换背景:"), ShortcutApplication::Kind::ChangeBackground},
    {QStringLiteral("播放音乐:"), ShortcutApplication::Kind::PlayOnce},
    {QStringLiteral("循环播放音乐:"), ShortcutApplication::Kind::PlayLooping},
    {QStringLiteral("打开文件:"), ShortcutApplication::Kind::OpenFile},
};

} // namespace

std::optional<ShortcutApplication> parse(const QString& line)
{
    // Split at the last "=": no shortcut text holds one, but a path may.
    const qsizetype equals = line.lastIndexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    const QString command = line.left(equals);
    const TShortCut shortcut = VirtualKeys::textToShortcut(line.mid(equals + 1).trimmed());
    // A text that names no key gives 0, the value for no key, so such a line could never be bound.
    if (shortcut == 0)
        return std::nullopt;
    for (const Prefix& p : kPrefixes)
        if (command.startsWith(p.text))
            return ShortcutApplication{p.kind, command.mid(p.text.size()), shortcut};
    return std::nullopt;
}

QString documentPath(const QString& argument)
{
    return QDir::cleanPath(QDir(appFolders().appFolder()).absoluteFilePath(argument));
}

QList<ShortcutApplication> boundTo(const QStringList& lines, TShortCut key)
{
    QList<ShortcutApplication> bound;
    // parse never yields shortcut 0, so the result would be empty anyway; this only skips parsing
    // every line.
    if (key == 0)
        return bound;
    for (const QString& line : lines)
        if (const auto app = parse(line); app && app->shortcut == key)
            bound << *app;
    return bound;
}

int run(const QStringList& lines, TShortCut key, ShortcutApplicationTarget& target)
{
    const QList<ShortcutApplication> apps = boundTo(lines, key);
    for (const ShortcutApplication& app : apps) {
        switch (app.kind) {
        case ShortcutApplication::Kind::ChangeTemplate: target.changeTemplate(app.argument); break;
        case ShortcutApplication::Kind::ChangeBackground: target.changeBackground(app.argument); break;
        case ShortcutApplication::Kind::PlayOnce: target.playMusic(app.argument, false); break;
        case ShortcutApplication::Kind::PlayLooping: target.playMusic(app.argument, true); break;
        case ShortcutApplication::Kind::OpenFile: target.openFile(documentPath(app.argument)); break;
        }
    }
    // The count is of matched applications, each dispatched once.
    return int(apps.size());
}

} // namespace ShortcutApplications
