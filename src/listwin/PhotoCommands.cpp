/*
 * Carries out the list manager's picture commands on the Users table and the photo folder. Adding
 * copies each file into the folder under a free name, then posts a record that names it, and
 * removes the copy if the post fails. Bulk resize and conversion first read all of a list's rows,
 * then rewrite or replace each photo file and update ImageFile. Errors are shown through the
 * prompts and end the loop. ProgressRun keeps the sink's begin and end paired around each loop.
 */
#include "listwin/PhotoCommands.h"

#include "core/SysPublic.h"
#include "db/Database.h"
#include "listwin/ListRecords.h"
#include "listwin/PhotoFolder.h"
#include "platform/Prompts.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>

#include <utility>
#include <vector>

namespace {

// Ends the progress bar however the loop ends.
struct ProgressRun {
    ProgressSink* sink;
    // begin is sent on construction and end from the destructor, so a break, an early return or an
    // exception still ends the bar. A null sink skips every call.
    ProgressRun(ProgressSink* s, qint64 total) : sink(s)
    {
        if (sink)
            sink->begin(total);
    }
    ~ProgressRun()
    {
        if (sink)
            sink->end();
    }
    void step(qint64 index)
    {
        if (sink)
            sink->step(index);
    }
};

bool sameFolder(const QString& a, const QString& b)
{
    // canonicalFilePath is empty for a path that does not exist, so a missing folder never
    // matches. Links and ".." are resolved before the comparison.
    const QString ca = QFileInfo(a).canonicalFilePath(), cb = QFileInfo(b).canonicalFilePath();
    return !ca.isEmpty() && ca == cb;
}

} // namespace

PhotoCommands::PhotoCommands(Database& db, Prompts& prompts, PhotoFolder& photos, ListRecords& records)
    : m_db(db), m_prompts(prompts), m_photos(photos), m_records(records)
{
}

void PhotoCommands::fail(const QString& text)
{
    m_prompts.InfoBox(text, MessageIcon::Error);
}

PhotoCommands::AddResult PhotoCommands::addPictures(int groupId, const QStringList& files,
                                                    ProgressSink* progress)
{
    AddResult result;
    m_photos.create();
    ProgressRun run(progress, files.size());
    for (qsizetype i = 0; i < files.size(); ++i) {
        // recordId 0 makes addOne post a new record for each file. The first failure stops the
        // loop, and records already posted stay.
        if (!addOne(groupId, 0, files[i], result)) {
            result.stopped = true;
            break;
        }
        run.step(i);
    }
    return result;
}

PhotoCommands::AddResult PhotoCommands::replacePicture(int groupId, qint64 currentId, const QString& file)
{
    AddResult result;
    m_photos.create();
    result.stopped = !addOne(groupId, currentId, file, result);
    return result;
}

bool PhotoCommands::addOne(int groupId, qint64 recordId, const QString& file, AddResult& result)
{
    const QFileInfo source(file);
    const QString name = source.fileName();
    // A picture already in the photo folder is used where it is: copying it onto itself
    // would destroy it.
    const bool inFolder = sameFolder(source.absolutePath(), m_photos.folder());
    // Only a copied file may get a numbered variant; for example, photo.jpg becomes photo(1).jpg
    // when that name is taken.
    const QString target = inFolder ? name : m_photos.freeName(name);
    if (!inFolder && !QFile::copy(file, m_photos.folder() + target)) {
        fail(QStringLiteral("复制图片文件\"") + file + QStringLiteral("\"失败！"));
        return false;
    }
    // Removes only a file this call copied, never a picture used in place.
    auto undoCopy = [&] {
        if (!inFolder)
            QFile::remove(m_photos.folder() + target);
    };

    UserRecord record = recordId ? m_records.record(recordId) : UserRecord{};
    // Only a new record (id 0) is put into the requested list; an existing one keeps its group.
    if (record.id == 0)
        record.groupId = groupId;
    // An existing number is kept, and only an empty one takes the file name.
    if (record.number.isEmpty())
        record.number = nameWithoutExtension(name);
    record.imageFile = target;
    try {
        // Any outcome other than Posted removes the copy and stops without a message here.
        if (m_records.post(record) != PostOutcome::Posted) {
            undoCopy();
            return false;
        }
    } catch (const DbError& e) {
        undoCopy();
        fail(e.message());
        return false;
    }
    ++result.added;
    result.lastId = record.id;
    return true;
}

bool PhotoCommands::isLarge(qint64 id) const
{
    const QString path = m_photos.path(m_records.record(id).imageName());
    // A record without a photo gives an empty path and does not count as large.
    if (path.isEmpty())
        return false;
    // Only the header is read. An unreadable file gives an invalid size of -1 by -1, which is not
    // large.
    const QSize size = QImageReader(path).size();
    return size.width() > kLargeSide || size.height() > kLargeSide;
}

bool PhotoCommands::clearPhoto(qint64 id)
{
    if (!m_prompts.AskYesNo(QStringLiteral("确认清除当前图片？")))
        return false;
    Statement update = m_db.prepare(QStringLiteral("UPDATE Users SET ImageFile = NULL WHERE ID = :id"));
    update.bind(":id", id);
    update.run();
    return true;
}

bool PhotoCommands::savePhotoAs(qint64 id, const QString& target)
{
    const QString path = m_photos.path(m_records.record(id).imageName());
    const QImage image(path);
    // A missing photo gives an empty path and a null image, and ends here.
    if (image.isNull()) {
        fail(QStringLiteral("无法读取图片文件\"") + path + QStringLiteral("\"！"));
        return false;
    }
    if (!SaveImageAs(image, target)) {
        fail(QStringLiteral("无法保存图片文件\"") + target + QStringLiteral("\"！"));
        return false;
    }
    return true;
}

bool PhotoCommands::resizeAll(int groupId, const ResizeChoice& choice, ProgressSink* progress)
{
    // ".bmp" is passed as the target only when the BMP box is checked; an empty extension resizes
    // in place.
    if (!processAll(groupId, &choice, choice.toBmp ? QStringLiteral(".bmp") : QString(), progress))
        return false;
    m_prompts.InfoBox(QStringLiteral("图片调整成功！"));
    return true;
}

bool PhotoCommands::convertAll(int groupId, const QString& extension, ProgressSink* progress)
{
    // The extension is lower-cased to match the lower-cased suffix it is compared with in
    // processAll.
    if (!processAll(groupId, nullptr, extension.toLower(), progress))
        return false;
    m_prompts.InfoBox(QStringLiteral("图片格式转换成功！"));
    return true;
}

bool PhotoCommands::processAll(int groupId, const ResizeChoice* choice, const QString& extension,
                               ProgressSink* progress)
{
    std::vector<std::pair<qint64, QString>> rows;
    {
        Statement q = m_db.prepare(QStringLiteral(
            "SELECT ID, ImageFile FROM Users WHERE Group_ID = :id AND ImageFile <> '' ORDER BY ID"));
        q.bind(":id", groupId);
        while (q.step())
            rows.emplace_back(q.columnInt64(0), q.columnText(1));
    }
    auto setImage = [this](qint64 id, const QString& name) {
        Statement update = m_db.prepare(QStringLiteral("UPDATE Users SET ImageFile = :name WHERE ID = :id"));
        update.bind(":name", name);
        update.bind(":id", id);
        update.run();
    };

    // A photo several records share is processed once; the others follow its new name.
    QHash<QString, QString> done;
    ProgressRun run(progress, qint64(rows.size()));
    try {
        for (size_t i = 0; i < rows.size(); ++i) {
            const auto& [id, stored] = rows[i];
            const QString name = PhotoFolder::bareName(stored);
            // The bar steps before the checks, so skipped rows still move it.
            run.step(qint64(i));
            if (const auto it = done.constFind(name); it != done.constEnd()) {
                // Example: records 3 and 7 share a.png, converted to .jpg. At 3, a.jpg is saved
                // and a.png is kept because 7 still names it. At 7, the record takes a.jpg and
                // a.png is deleted.
                if (*it != name) {
                    setImage(id, *it);
                    m_photos.removeUnlessNamed(name);
                }
                continue;
            }
            // A missing file is skipped and not entered in `done`, so later records that share it
            // check again.
            if (!m_photos.exists(name))
                continue;
            const QString suffix = QLatin1Char('.') + QFileInfo(name).suffix().toLower();
            // Example: photo.JPG with the extension ".jpg" has the suffix ".jpg" and needs no
            // conversion.
            const bool convert = !extension.isEmpty() && suffix != extension;
            if (!choice && !convert)
                continue;

            const QString path = m_photos.path(name);
            QImage picture(path);
            if (picture.isNull()) {
                fail(QStringLiteral("无法读取图片文件\"") + path + QStringLiteral("\"！"));
                return false;
            }
            // Resizing comes first, so a resize to BMP needs only one save.
            if (choice)
                picture = resizedPicture(picture, *choice);
            if (!convert) {
                if (!SaveImageAs(picture, path)) {
                    fail(QStringLiteral("无法保存图片文件\"") + path + QStringLiteral("\"！"));
                    return false;
                }
                done.insert(name, name);
                continue;
            }
            // The new picture first, under a name no file or participant has; then the
            // record; the old file last, when nobody shows it any more.
            const QString newName = m_photos.freeName(nameWithoutExtension(name) + extension);
            if (!SaveImageAs(picture, m_photos.folder() + newName)) {
                fail(QStringLiteral("无法保存图片文件\"") + m_photos.folder() + newName + QStringLiteral("\"！"));
                return false;
            }
            try {
                setImage(id, newName);
            } catch (...) {
                QFile::remove(m_photos.folder() + newName);
                throw;
            }
            done.insert(name, newName);
            // The old file is deleted only when no other record still names it.
            m_photos.removeUnlessNamed(name);
        }
    } catch (const DbError& e) {
        fail(e.message());
        return false;
    }
    return true;
}
