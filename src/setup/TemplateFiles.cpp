/*
 * Manages template files by name inside one folder: listing, copy, delete, rename, export and
 * import. Every operator-given name must pass isBareName before pathOf joins it to the folder;
 * outside paths appear only as the export target or the import source. Copy, export and import go
 * through writeCopy, which reads the whole source into memory and hands the bytes to
 * writeFileAtomically, while remove and rename call QFile directly. A failure returns false and
 * leaves its message in the optional error string.
 */
#include "setup/TemplateFiles.h"

#include "core/SysPublic.h"
#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// A null error pointer means the caller does not want the message.
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

QString badName(const QString& name)
{
    return QStringLiteral("模板名称\"%1\"无效！").arg(name);
}

} // namespace

TemplateFiles::TemplateFiles(QString folder) : m_folder(std::move(folder))
{
    // The trailing slash lets pathOf concatenate directly: "tpl" becomes "tpl/", so pathOf("A")
    // gives "tpl/A". An empty folder stays empty, so names resolve relative to the working
    // directory.
    if (!m_folder.isEmpty() && !m_folder.endsWith(QLatin1Char('/')))
        m_folder += QLatin1Char('/');
}

QStringList TemplateFiles::list() const
{
    QStringList names;
    ListFolder(names, m_folder, ListNoExtension);
    return names;
}

QString TemplateFiles::pathOf(const QString& name) const
{
    return m_folder + name;
}

bool TemplateFiles::isBareName(const QString& name)
{
    // A blank name, ".", and anything containing ".." anywhere, such as "a..b", are refused.
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    return true;
}

bool TemplateFiles::writeCopy(const QString& source, const QString& target, QString* error) const
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        setError(error, in.errorString());
        return false;
    }
    const QByteArray bytes = in.readAll();
    // A read error after a successful open also stops the copy before anything is written, so the
    // target stays as it was.
    if (in.error() != QFileDevice::NoError) {
        setError(error, in.errorString());
        return false;
    }
    return writeFileAtomically(target, bytes, error);
}

bool TemplateFiles::copy(const QString& from, const QString& to, QString* error) const
{
    if (!isBareName(from) || !isBareName(to)) {
        // The message names the first bad name: if from is acceptable, the rejected name must be
        // to.
        setError(error, badName(isBareName(from) ? to : from));
        return false;
    }
    // The folder is created if missing; the result is not checked, and a failed creation shows up
    // as the write's own error.
    QDir().mkpath(m_folder);
    return writeCopy(pathOf(from), pathOf(to), error);
}

bool TemplateFiles::remove(const QString& name, QString* error) const
{
    if (!isBareName(name)) {
        setError(error, badName(name));
        return false;
    }
    QFile file(pathOf(name));
    if (!file.remove()) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool TemplateFiles::rename(const QString& from, const QString& to, QString* error) const
{
    if (!isBareName(from) || !isBareName(to)) {
        setError(error, badName(isBareName(from) ? to : from));
        return false;
    }
    QFile file(pathOf(from));
    // Never over another template.
    if (QFileInfo::exists(pathOf(to)) && from.compare(to, Qt::CaseInsensitive) != 0) {
        setError(error, QStringLiteral("模板名称\"%1\"已存在，不能重复！").arg(to));
        return false;
    }
    if (!file.rename(pathOf(to))) {
        setError(error, file.errorString());
        return false;
    }
    return true;
}

bool TemplateFiles::exportTo(const QString& name, const QString& file, QString* error) const
{
    if (!isBareName(name)) {
        setError(error, badName(name));
        return false;
    }
    // file is an outside path, so only the template name is checked.
    return writeCopy(pathOf(name), file, error);
}

bool TemplateFiles::importFrom(const QString& file, const QString& name, QString* error) const
{
    if (!isBareName(name)) {
        setError(error, badName(name));
        return false;
    }
    // The folder is created as in copy, because an import may be the first template written.
    QDir().mkpath(m_folder);
    return writeCopy(file, pathOf(name), error);
}
