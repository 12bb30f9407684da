/*
 * Maps stored photo names to files in the photo folder and removes photo files that no Users
 * record still names. bareName strips any path, so pathIn can only point inside the folder.
 * deleteUnreferenced builds a lower-case set of candidate names, removes every name still read
 * from the table, then tries each remaining file once.
 */
#include "lists/PhotoFiles.h"

#include "db/Database.h"
#include "db/Statement.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace PhotoFiles {

QString bareName(const QString& storedName)
{
    QString name = storedName;
    // Backslashes become '/' first, so lastIndexOf finds the last separator of either kind:
    // "a\b/c.jpg" gives "c.jpg". With no separator, lastIndexOf is -1 and mid(0) keeps the whole
    // name.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString pathIn(const QString& photoFolder, const QString& storedName)
{
    const QString name = bareName(storedName);
    if (name.isEmpty())
        return {};
    QString folder = photoFolder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + name;
}

int deleteUnreferenced(Database& db, const QString& photoFolder, const QStringList& storedNames)
{
    QSet<QString> candidates;
    for (const QString& stored : storedNames) {
        const QString name = bareName(stored);
        if (!name.isEmpty())
            candidates.insert(name.toLower());
    }
    if (candidates.isEmpty())
        return 0;
    // Names still in use, by their bare lower-case name (a stored name may carry a path).
    Statement used = db.prepare(QStringLiteral(
        "SELECT DISTINCT ImageFile FROM Users WHERE ImageFile IS NOT NULL AND ImageFile <> ''"));
    while (used.step())
        candidates.remove(bareName(used.columnText(0)).toLower());
    int deleted = 0;
    // `done` keeps a name given twice, or given again in another case, from being tried twice.
    QSet<QString> done;
    for (const QString& stored : storedNames) {
        const QString name = bareName(stored);
        if (name.isEmpty() || !candidates.contains(name.toLower()) || done.contains(name.toLower()))
            continue;
        done.insert(name.toLower());
        const QString path = pathIn(photoFolder, name);
        // Only an existing regular file counts; a directory of that name, or a removal that fails,
        // adds nothing.
        if (QFileInfo(path).isFile() && QFile::remove(path))
            ++deleted;
    }
    return deleted;
}

} // namespace PhotoFiles
