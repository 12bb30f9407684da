/*
 * Exports and imports the whole task by running PackFile inside a guard that closes the shared
 * draw database while its file is read or replaced. Export lists three fixed files plus the
 * pictures, audio files and templates found in the app folders. Import unpacks, reopens the
 * database, and then reloads the open task and reconciles drawn counts; any of their errors is
 * added to failed.
 */
#include "packages/TaskPackage.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "core/SysPublic.h"
#include "core/TaskStores.h"
#include "db/DbError.h"
#include "db/DrawDatabase.h"

#include <QDir>

namespace TaskPackage {

namespace {

// Closes the shared database for the length of a package operation and opens it
// again afterwards, also when the operation throws.
class DatabaseClosed {
public:
    // The open state is taken before closing, so the guard later reopens only a database that had
    // been open.
    DatabaseClosed() : m_wasOpen(drawDatabase().isOpen()) { drawDatabase().close(); }
    ~DatabaseClosed()
    {
        // The isOpen check skips a second reopen after reopenNow. Exceptions are swallowed because
        // a destructor may run during unwinding.
        if (m_wasOpen && !drawDatabase().isOpen()) {
            try {
                drawDatabase().reopen();
            } catch (...) {
                // Reported by reopenNow() where the caller can hear it.
            }
        }
    }
    // Reopens (and upgrades) now; the message of a failure, else empty.
    QString reopenNow()
    {
        if (!m_wasOpen)
            return {};
        try {
            drawDatabase().reopen();
        } catch (const DbError& e) {
            return e.message();
        }
        return {};
    }

private:
    bool m_wasOpen;
};

void appendFolder(QStringList& names, const QString& folder, const QString& prefix, int kind)
{
    QStringList files;
    ListFolder(files, folder, kind);
    for (const QString& file : files)
        names.append(prefix + file);
}

} // namespace

QStringList exportNames(const AppFolders& folders)
{
    // These three names are always listed, so an export fails if any of them is missing.
    QStringList names = {QStringLiteral("config.ini"), QStringLiteral("prizes.cfg"),
                         QStringLiteral("Data\\Sortidata.db")};
    // Each prefix is one of the folders allowedName accepts, so every exported name passes the
    // import check.
    appendFolder(names, folders.mediaFolder(), QStringLiteral("Media\\"), ListPictures);
    appendFolder(names, folders.customFolder(), QStringLiteral("Media\\Custom\\"), ListPictures);
    appendFolder(names, folders.prizeFolder(), QStringLiteral("Prize\\"), ListPictures);
    appendFolder(names, folders.musicFolder(), QStringLiteral("Music\\"), ListAudioFiles);
    appendFolder(names, folders.startMusicFolder(), QStringLiteral("Music\\Start\\"), ListAudioFiles);
    appendFolder(names, folders.endMusicFolder(), QStringLiteral("Music\\End\\"), ListAudioFiles);
    appendFolder(names, folders.templatesFolder(), QStringLiteral("Templates\\"), ListNoExtension);
    return names;
}

bool exportTask(const AppFolders& folders, const QString& packageFile, QString* error)
{
    DatabaseClosed closed;
    const bool packed = PackFile::PackFiles(folders.appFolder(), exportNames(folders), packageFile, error);
    const QString reopenError = closed.reopenNow();
    // A reopen failure replaces the message only when packing succeeded, so a packing error is not
    // overwritten.
    if (!reopenError.isEmpty() && error && packed)
        *error = reopenError;
    return packed && reopenError.isEmpty();
}

PackFile::UnpackResult importTask(const AppFolders& folders, const QString& packageFile, TaskStores* openTask)
{
    DatabaseClosed closed;
    PackFile::UnpackResult result = PackFile::UnpackFiles(packageFile, folders.appFolder());
    const QString reopenError = closed.reopenNow();
    if (!reopenError.isEmpty())
        result.failed += reopenError;
    // Reload is skipped when there is no open task, nothing was written, or the database did not
    // reopen. ok then also requires a clean reopen.
    if (!openTask || result.written.isEmpty() || !reopenError.isEmpty()) {
        result.ok = result.ok && reopenError.isEmpty();
        return result;
    }
    try {
        openTask->reload();
        openTask->reconcileDrawnCounts();
    } catch (const IniError& e) {
        result.failed += e.message();
    } catch (const DbError& e) {
        result.failed += e.message();
    } catch (const FileError& e) {
        result.failed += e.message();
    }
    // ok is recomputed so that reload and reconcile errors also make the import not ok.
    result.ok = result.failed.isEmpty() && result.error.isEmpty();
    return result;
}

} // namespace TaskPackage
