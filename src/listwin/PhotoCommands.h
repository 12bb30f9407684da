#pragma once

#include "listwin/PictureResize.h"

#include <QString>
#include <QStringList>

class Database;
class ListRecords;
class PhotoFolder;
class Prompts;

// Where a bulk operation reports its progress (the window's progress bar).
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void begin(qint64 total) = 0;
    virtual void step(qint64 index) = 0;
    // Also after a failure.
    virtual void end() = 0;
};

// The picture commands of the list manager on the records of one list, in ID order.
// A photo file is never overwritten with another participant's picture and is removed
// only when no participant names it any more.
class PhotoCommands {
public:
    PhotoCommands(Database& db, Prompts& prompts, PhotoFolder& photos, ListRecords& records);

    static inline const QString kLargeQuestion = QStringLiteral(
        "当前加入的图片尺寸较大(图片越大,抽奖滚动时越卡)，是否立即调整图片大小？");
    // Photos wider or higher than this slow the rolling display down.
    static constexpr int kLargeSide = 500;

    struct AddResult {
        int added = 0;        // records posted
        qint64 lastId = 0;    // the record posted last (the one the preview shows)
        bool stopped = false; // a file failed: the loop ended there
    };
    // One new record per file (the file name without its extension as the number), its
    // picture copied into the photo folder; a name another file or participant has
    // gets a numbered variant, and a file already in the folder is used where it is.
    AddResult addPictures(int groupId, const QStringList& files, ProgressSink* progress);
    // The current record's picture (a new record when the list is empty, currentId 0);
    // a record without a number takes the file's name.
    AddResult replacePicture(int groupId, qint64 currentId, const QString& file);
    // True when the record's photo is wider or higher than kLargeSide.
    bool isLarge(qint64 id) const;

    // Asks "确认清除当前图片？", then empties the record's ImageFile (the file stays).
    bool clearPhoto(qint64 id);
    // Saves the record's photo in the format of `target`'s extension. False (with a
    // message) when it cannot be read or written.
    bool savePhotoAs(qint64 id, const QString& target);

    // Resizes every existing photo of the list (and converts it to ".bmp" when asked);
    // a photo that several records share is processed once. Shows "图片调整成功！", or
    // the failure that stopped the loop. True on success.
    bool resizeAll(int groupId, const ResizeChoice& choice, ProgressSink* progress);
    // Converts every existing photo whose lower-case extension is not `extension`
    // (".bmp", ".jpg", ...). Shows "图片格式转换成功！" or the failure. True on success.
    bool convertAll(int groupId, const QString& extension, ProgressSink* progress);

private:
    bool addOne(int groupId, qint64 recordId, const QString& file, AddResult& result);
    // Resizes (choice given) or converts (extension given) every photo of the list.
    bool processAll(int groupId, const ResizeChoice* choice, const QString& extension,
                    ProgressSink* progress);
    void fail(const QString& text);

    Database& m_db;
    Prompts& m_prompts;
    PhotoFolder& m_photos;
    ListRecords& m_records;
};
