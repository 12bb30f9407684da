/*
 * Maps the names stored in Users.ImageFile to files in one folder and keeps the folder consistent
 * with the table. bareName strips any folder part, and path and exists build on it. isNamed asks
 * the table whether a name is still in use. freeName and removeUnlessNamed rely on isNamed, so a
 * new file never reuses a name and a file is deleted only when no record names it.
 */
#include "listwin/PhotoFolder.h"

#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

PhotoFolder::PhotoFolder(Database& db, const QString& folder)
    : m_db(db), m_folder(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'))
{
}

QString PhotoFolder::bareName(const QString& storedName)
{
    QString name = storedName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Without a separator lastIndexOf gives -1 and the whole value stays. "C:\\p\\a.jpg" gives
    // "a.jpg", and a trailing separator gives an empty name.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return name;
}

QString PhotoFolder::path(const QString& storedName) const
{
    const QString name = bareName(storedName);
    return name.isEmpty() ? QString() : m_folder + name;
}

bool PhotoFolder::exists(const QString& storedName) const
{
    const QString full = path(storedName);
    return !full.isEmpty() && QFileInfo(full).isFile();
}

bool PhotoFolder::isNamed(const QString& bareName, qint64 exceptId) const
{
    if (bareName.isEmpty())
        return false;
    // A stored value may carry a folder (older data): its file-name part is what counts.
    Statement q = m_db.prepare(QStringLiteral(
        "SELECT 1 FROM Users WHERE ID <> :id AND (ImageFile = :name"
        " OR substr(ImageFile, -length(:slash)) = :slash"
        " OR substr(ImageFile, -length(:back)) = :back) LIMIT 1"));
    q.bind(":id", exceptId);
    q.bind(":name", bareName);
    q.bind(":slash", QLatin1Char('/') + bareName);
    q.bind(":back", QLatin1Char('\\') + bareName);
    return q.step();
}

QString PhotoFolder::freeName(const QString& wanted) const
{
    const QString name = bareName(wanted);
    // A name counts as taken when a file exists on disk or any record names it.
    auto taken = [this](const QString& n) { return QFileInfo::exists(m_folder + n) || isNamed(n); };
    if (!taken(name))
        return name;
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    const QString base = nameWithoutExtension(name);
    // Counts up from 1 until a name is free. For example, when a.jpg and a(1).jpg are both taken,
    // the result is a(2).jpg.
    for (int n = 1;; ++n) {
        const QString candidate = suffix.isEmpty()
                                      ? QStringLiteral("%1(%2)").arg(base).arg(n)
                                      : QStringLiteral("%1(%2).%3").arg(base).arg(n).arg(suffix);
        if (!taken(candidate))
            return candidate;
    }
}

bool PhotoFolder::removeUnlessNamed(const QString& storedName, qint64 exceptId) const
{
    const QString name = bareName(storedName);
    if (name.isEmpty() || isNamed(name, exceptId))
        return false;
    const QString full = m_folder + name;
    // True when the file was already absent; false only when the removal fails.
    return !QFileInfo::exists(full) || QFile::remove(full);
}

bool PhotoFolder::create() const
{
    return QDir().mkpath(m_folder);
}

QString nameWithoutExtension(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    if (suffix.isEmpty())
        return fileName.endsWith(QLatin1Char('.')) ? fileName.chopped(1) : fileName;
    return fileName.chopped(suffix.size() + 1);
}
