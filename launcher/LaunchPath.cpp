#include "launcher/LaunchPath.h"

namespace openlet {
namespace {

// The program path split into its non-empty parts. A path rooted at "/" gets an
// empty first part standing for the root, so it counts like a drive ("C:").
struct PathParts
{
    QStringList parts;

    explicit PathParts(QString path)
    {
        // "\\?\C:\x" (an extended-length path) becomes the plain drive path "C:\x".
        while (path.startsWith(u'?') || path.startsWith(u'\\'))
            path.remove(0, 1);
        path.replace(u'\\', u'/');
        if (path.startsWith(u'/'))
            parts.append(QString());
        for (const QString &part : path.split(u'/', Qt::SkipEmptyParts))
            parts.append(part);
    }

    qsizetype folderCount() const { return parts.isEmpty() ? 0 : parts.size() - 1; }

    QString fileName() const { return parts.isEmpty() ? QString() : parts.last(); }

    // The first `count` parts, each followed by "/".
    QString prefix(qsizetype count) const
    {
        QString text;
        for (qsizetype i = 0; i < count && i < parts.size(); ++i)
            text += parts.at(i) + u'/';
        return text;
    }
};

QString folderOf(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QString settingsFilePath(const QString &programPath)
{
    const PathParts program(programPath);
    const QStringList nameParts = program.fileName().split(u'.', Qt::SkipEmptyParts);
    const QString baseName = nameParts.isEmpty() ? QString() : nameParts.first();
    return program.prefix(program.folderCount()) + baseName + QStringLiteral(".ini");
}

LaunchTarget resolveTarget(const QString &programPath, const QString &document)
{
    const PathParts program(programPath);
    LaunchTarget target;

    QString relative = document;
    relative.replace(u'\\', u'/');
    static const QString up = QStringLiteral("../");
    for (qsizetype at = relative.indexOf(up); at >= 0; at = relative.indexOf(up)) {
        relative.remove(at, up.size());
        ++target.upCount;
    }

    // Climbing past the top leaves no folder to stand on; the value is then taken
    // relative to the launcher's own folder, never to whatever the current
    // directory happens to be (which the launcher is about to change).
    const qsizetype kept = program.folderCount() - target.upCount;
    const QString prefix = kept >= 1 ? program.prefix(kept) : program.prefix(program.folderCount());

    target.path = prefix + relative;
    target.workingFolder = folderOf(target.path);
    return target;
}

} // namespace openlet
