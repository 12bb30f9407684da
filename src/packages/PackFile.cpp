/*
 * Writes and reads the task package. PackFiles reads every listed file into memory, builds the
 * header from the bytes actually read, and writes length, header and bodies in one atomic write.
 * readContents parses and checks the whole header first. UnpackFiles then checks every target
 * before copying each body into its own atomically written file. Names keep backslashes and become
 * slash paths only when joined to the base folder, and fail() ignores a null error pointer.
 */
#include "packages/PackFile.h"

#include "core/SysPublic.h"
#include "platform/AtomicFile.h"
#include "platform/Gbk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <limits>
#include <set>

namespace PackFile {

namespace {

// The header length is stored as a qint32, and offsets and sizes are held to the same range.
constexpr qint64 kMaxField = std::numeric_limits<qint32>::max();
const QString kDatabaseEntry = QStringLiteral("Data\\Sortidata.db");

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void fail(QString* error, const QString& message)
{
    if (error)
        *error = message;
}

// A decimal number without sign, within a signed 32-bit value.
bool parseField(const QByteArray& text, qint64& value)
{
    // At most ten digits cannot overflow toLongLong. "2147483648" still parses, but it is rejected
    // by the range check.
    if (text.isEmpty() || text.size() > 10)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    value = text.toLongLong();
    return value <= kMaxField;
}

bool bareFileName(const QString& name)
{
    // Control characters, slashes, backslashes and colons are refused, so the part after the
    // folder is a single file name.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':')
            return false;
    return true;
}

QString targetPath(const QString& baseFolder, const QString& name)
{
    // Plain concatenation, so baseFolder must end in a separator: "C:/App/" + "Media\a.png" gives
    // "C:/App/Media/a.png".
    QString relative = name;
    relative.replace(u'\\', u'/');
    return baseFolder + relative;
}

} // namespace

QByteArray headerText(const std::vector<Entry>& entries)
{
    QByteArray text;
    for (const Entry& e : entries)
        text += Gbk::encode(e.name) + "| " + QByteArray::number(e.offset) + "| " + QByteArray::number(e.size) + "\r\n";
    return text;
}

bool allowedName(const QString& name)
{
    if (name == QLatin1String("config.ini") || name == QLatin1String("prizes.cfg") || name == kDatabaseEntry)
        return true;
    static const QStringList folders = {
        QStringLiteral("Media"),  QStringLiteral("Media\\Custom"), QStringLiteral("Prize"),
        QStringLiteral("Music"),  QStringLiteral("Music\\Start"),  QStringLiteral("Music\\End"),
        QStringLiteral("Templates"),
    };
    // The name is split at its last backslash, and cut > 0 refuses a leading one. The folder must
    // match a list entry exactly, including case: "Media\Custom\x.png" passes, while
    // "Media\..\x.png" has folder "Media\.." and fails.
    const int cut = name.lastIndexOf(u'\\');
    return cut > 0 && folders.contains(name.left(cut)) && bareFileName(name.mid(cut + 1));
}

bool PackFiles(const QString& baseFolder, const QStringList& names, const QString& packageFile, QString* error)
{
    const QString folder = QFileInfo(packageFile).absolutePath();
    // The target folder is checked before any file is read.
    if (!QFileInfo(folder).isDir()) {
        fail(error, QStringLiteral("文件夹“%1”不存在").arg(native(folder)));
        return false;
    }
    if (names.isEmpty()) {
        fail(error, QStringLiteral("没有要导出的文件"));
        return false;
    }
    // The sizes come from the bytes actually read, so the header always matches the
    // bodies even when a file changes while the package is built.
    std::vector<Entry> entries;
    QByteArray bodies;
    for (const QString& name : names) {
        QFile file(targetPath(baseFolder, name));
        if (!file.exists()) {
            fail(error, QStringLiteral("文件“%1”不存在").arg(native(file.fileName())));
            return false;
        }
        if (!file.open(QIODevice::ReadOnly)) {
            fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(native(file.fileName()), file.errorString()));
            return false;
        }
        const QByteArray body = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            fail(error, QStringLiteral("无法读取文件“%1”：%2").arg(native(file.fileName()), file.errorString()));
            return false;
        }
        // Testing before appending keeps the running total, and so every offset, within kMaxField.
        if (qint64(bodies.size()) + body.size() > kMaxField) {
            fail(error, QStringLiteral("要导出的文件合计超过 2 GB"));
            return false;
        }
        // The offset is the count of body bytes gathered so far: a 120-byte first file sits at 0
        // and the next one at 120.
        entries.push_back({name, qint64(bodies.size()), qint64(body.size())});
        bodies += body;
    }
    const QByteArray header = headerText(entries);
    // Four placeholder bytes, overwritten in place with the header length.
    QByteArray package(4, '\0');
    qToLittleEndian<qint32>(qint32(header.size()), package.data());
    package += header;
    package += bodies;
    QString reason;
    if (!writeFileAtomically(packageFile, package, &reason)) {
        fail(error, QStringLiteral("无法写入配置文件“%1”：%2").arg(native(packageFile), reason));
        return false;
    }
    return true;
}

bool readContents(const QString& packageFile, Contents& contents, QString* error)
{
    const QString shown = native(packageFile);
    QFile file(packageFile);
    if (!file.exists()) {
        fail(error, QStringLiteral("配置文件“%1”不存在").arg(shown));
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, QStringLiteral("无法读取配置文件“%1”：%2").arg(shown, file.errorString()));
        return false;
    }
    const auto damaged = [&](const QString& why) {
        fail(error, QStringLiteral("配置文件“%1”已损坏：%2").arg(shown, why));
        return false;
    };
    const qint64 fileSize = file.size();
    const QByteArray lengthField = file.read(4);
    if (lengthField.size() != 4)
        return damaged(QStringLiteral("文件太短"));
    const qint32 length = qFromLittleEndian<qint32>(lengthField.constData());
    // A negative length, or one longer than what follows the length field, cannot be a header.
    if (length < 0 || length > fileSize - 4)
        return damaged(QStringLiteral("文件头长度 %1 超出文件").arg(length));
    const QByteArray header = file.read(length);
    if (header.size() != length)
        return damaged(QStringLiteral("无法读取文件头"));
    contents.bodyStart = 4 + qint64(length);
    const qint64 bodyBytes = fileSize - contents.bodyStart;

    QByteArray text = header;
    // CR LF is turned into LF before lone CRs, so every line ending splits once and leaves no
    // empty pieces inside a line.
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    contents.entries.clear();
    std::set<QString> seen;
    int lineNumber = 0;
    for (const QByteArray& line : text.split('\n')) {
        ++lineNumber;
        if (line.isEmpty())
            continue;
        // The numbers never hold "| ", but a name can: a GBK character may end in the
        // byte of '|' and a blank may follow it. So the fields are cut from the end.
        const int second = line.lastIndexOf("| ");
        // second ≤ 0 means there is no separator, or nothing in front of it. For "a| 0| 5", second
        // is 4 and first is 1, giving name "a", offset "0" and size "5". A line with first at 0
        // gives an empty name, which allowedName refuses.
        const int first = second <= 0 ? -1 : line.lastIndexOf("| ", second - 1);
        Entry e;
        if (first < 0 || !parseField(line.mid(first + 2, second - first - 2), e.offset)
            || !parseField(line.mid(second + 2), e.size))
            return damaged(QStringLiteral("第 %1 行无法识别").arg(lineNumber));
        e.name = Gbk::decode(line.left(first));
        if (!allowedName(e.name)) {
            fail(error, QStringLiteral("配置文件“%1”含有不允许的文件名“%2”").arg(shown, e.name));
            return false;
        }
        // Names that differ only in letter case count as the same entry.
        if (!seen.insert(e.name.toLower()).second)
            return damaged(QStringLiteral("文件“%1”出现了两次").arg(e.name));
        // Both values are at most 2147483647, so the sum cannot overflow qint64.
        if (e.offset + e.size > bodyBytes)
            return damaged(QStringLiteral("文件“%1”的数据超出文件末尾").arg(e.name));
        if (e.name == kDatabaseEntry && e.size > 0) {
            // Replacing a working database with something SQLite cannot open would
            // lose the task's participants and winners.
            static const QByteArray magic("SQLite format 3\0", 16);
            // A database entry shorter than the 16-byte header string reads fewer bytes, never
            // equals it, and is refused.
            if (!file.seek(contents.bodyStart + e.offset) || file.read(magic.size()) != magic)
                return damaged(QStringLiteral("“%1”不是抽奖数据库").arg(e.name));
        }
        contents.entries.push_back(e);
    }
    return true;
}

UnpackResult UnpackFiles(const QString& packageFile, const QString& baseFolder)
{
    UnpackResult result;
    if (!QFileInfo(baseFolder).isDir()) {
        result.error = QStringLiteral("文件夹“%1”不存在").arg(native(baseFolder));
        return result;
    }
    Contents contents;
    if (!readContents(packageFile, contents, &result.error))
        return result;
    // A target held by another program would be skipped half-way; refuse up front.
    for (const Entry& e : contents.entries) {
        const QString target = targetPath(baseFolder, e.name);
        // Every target is checked before the first write, so a busy or folder-shaped target stops
        // the import with nothing changed.
        if (QFileInfo(target).isDir() || FileInUse(target)) {
            result.error = QStringLiteral("文件“%1”正在使用或无法替换，没有导入任何文件").arg(native(target));
            return result;
        }
    }
    QFile file(packageFile);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QStringLiteral("无法读取配置文件“%1”：%2").arg(native(packageFile), file.errorString());
        return result;
    }
    for (const Entry& e : contents.entries) {
        const QString target = targetPath(baseFolder, e.name);
        QByteArray body;
        // A failed seek leaves body empty, which the size check catches unless the entry itself is
        // empty.
        if (file.seek(contents.bodyStart + e.offset))
            body = file.read(e.size);
        if (body.size() != e.size) {
            result.failed += QStringLiteral("无法读取配置文件中的“%1”：%2").arg(e.name, file.errorString());
            continue;
        }
        const QString folder = QFileInfo(target).absolutePath();
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(folder)) {
            result.failed += QStringLiteral("无法创建文件夹“%1”").arg(native(folder));
            continue;
        }
        // A journal left by the replaced database would be played back into the new
        // one and corrupt it.
        if (e.name == kDatabaseEntry)
            for (const char* suffix : {"-journal", "-wal", "-shm"})
                QFile::remove(target + QLatin1String(suffix));
        QString reason;
        if (!writeFileAtomically(target, body, &reason)) {
            result.failed += QStringLiteral("无法写入文件“%1”：%2").arg(native(target), reason);
            continue;
        }
        // Only a successful write records the name, so written and failed never share an entry.
        result.written += e.name;
    }
    // error is still empty at this point, so only per-file failures decide ok.
    result.ok = result.failed.isEmpty();
    return result;
}

} // namespace PackFile
