/*
 * Checks PackFile's package layout and its two operations: PackFiles writes a 4-byte little-endian
 * header length, then header lines of the form "name| offset| size\r\n", then the file bodies back
 * to back. UnpackFiles reads that layout back into a folder. The helpers build packages by hand,
 * so UnpackFiles can be fed layouts that PackFiles would never write. Unpack tests snapshot the
 * folder before the call and compare afterwards, so a rejected package must leave every file
 * untouched, including files named before the bad entry. Files on disk use '/' while names inside
 * a package use '\\'.
 */
#include "packages/PackFile.h"

#include "../support/FolderFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

using testfiles::readFile;
using testfiles::snapshot;
using testfiles::writeFile;

QByteArray bytes(int size, char fill)
{
    return QByteArray(size, fill);
}

// Four bytes holding the length in little-endian order, the way a package starts; for example, 41
// gives 29 00 00 00.
QByteArray lengthField(int length)
{
    QByteArray field(4, '\0');
    qToLittleEndian<qint32>(length, field.data());
    return field;
}

// A package written by hand: the header lines as given, then the bodies.
QByteArray package(const QByteArray& header, const QByteArray& bodies)
{
    return lengthField(header.size()) + header + bodies;
}

// Adds a trailing slash so relative names can be appended directly; the tests hand folders to
// PackFiles and UnpackFiles in this form.
QString base(const QTemporaryDir& dir)
{
    return dir.path() + QLatin1Char('/');
}

TEST(PackFile, WorkedExampleGivesTheseExactBytes)
{
    QTemporaryDir app;
    const QByteArray config = bytes(812, 'c');
    const QByteArray prizes = bytes(95, 'p');
    writeFile(base(app) + "config.ini", config);
    writeFile(base(app) + "prizes.cfg", prizes);
    const QString cfz = base(app) + "task.cfz";
    QString error;
    // Names are relative to the folder and are packed in the order given, which fixes both the
    // header order and the body offsets.
    ASSERT_TRUE(PackFile::PackFiles(base(app), {"config.ini", "prizes.cfg"}, cfz, &error)) << error.toStdString();

    // The header is 41 bytes: "config.ini| 0| 812\r\n" is 20 and "prizes.cfg| 812| 95\r\n" is 21.
    // The second offset 812 is the first file's size, since bodies follow one another without
    // gaps.
    const QByteArray expected = QByteArray("\x29\x00\x00\x00", 4) + "config.ini| 0| 812\r\nprizes.cfg| 812| 95\r\n"
                                + config + prizes;
    EXPECT_EQ(readFile(cfz), expected);
    // 4 length bytes + 41 header bytes + 812 + 95 body bytes = 952.
    EXPECT_EQ(readFile(cfz).size(), 4 + 41 + 907);
}

TEST(PackFile, NamesAreInTheCodePageWithBackslashesAndEmptyFilesHaveNoBody)
{
    QTemporaryDir app;
    writeFile(base(app) + "Prize/一等奖.jpg", "JPG");
    writeFile(base(app) + "Music/Start/空.mp3", QByteArray());
    writeFile(base(app) + "Templates/Scene", "T");
    const QString cfz = base(app) + "t.cfz";
    // The names passed in use backslashes, while writeFile above put the files under '/' folders.
    ASSERT_TRUE(PackFile::PackFiles(base(app), {"Prize\\一等奖.jpg", "Music\\Start\\空.mp3", "Templates\\Scene"}, cfz));
    // Non-ASCII characters appear as their code-page bytes, two per character. The empty file gets
    // a line with offset 3 and size 0 but adds nothing to the bodies, so Scene's body also starts
    // at offset 3, giving the bodies "JPG" + "T".
    const QByteArray header = "Prize\\\xD2\xBB\xB5\xC8\xBD\xB1.jpg| 0| 3\r\n"
                              "Music\\Start\\\xBF\xD5.mp3| 3| 0\r\n"
                              "Templates\\Scene| 3| 1\r\n";
    EXPECT_EQ(readFile(cfz), package(header, "JPGT"));
}

TEST(PackFile, PackingFailsWithoutWritingWhenAFileOrTheFolderIsMissing)
{
    QTemporaryDir app;
    writeFile(base(app) + "config.ini", "old");
    const QString cfz = base(app) + "t.cfz";
    writeFile(cfz, "previous package");
    // Three failures: a listed file that does not exist, an empty list, and a package path inside
    // a folder that does not exist. Each expects a fragment of the error text.
    const struct {
        QStringList names;
        QString package;
        const char* message;
    } cases[] = {
        {{"config.ini", "prizes.cfg"}, cfz, "不存在"},
        {{}, cfz, "没有要导出的文件"},
        {{"config.ini"}, base(app) + "nofolder/t.cfz", "不存在"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(PackFile::PackFiles(base(app), c.names, c.package, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << error.toStdString();
    }
    // The old package survives every failed call, so no failure truncates or replaces an existing
    // package.
    EXPECT_EQ(readFile(cfz), QByteArray("previous package"));
    EXPECT_FALSE(QFile::exists(base(app) + "nofolder/t.cfz"));
}

TEST(PackFile, UnpackRestoresEveryFileAndCreatesMissingFolders)
{
    QTemporaryDir from, to;
    const QStringList names = {"config.ini", "prizes.cfg", "Data\\Sortidata.db", "Media\\Custom\\c.jpg",
                               "Music\\Start\\s.wav", "Music\\End\\empty.mp3", "Templates\\场景",
                               // GBK ends 東 with the byte of '|': its name holds "| ".
                               "Prize\\東 风.jpg"};
    for (int i = 0; i < names.size(); ++i) {
        QString relative = names[i];
        // Index 5 (empty.mp3) is empty. Index 2 is the database and starts with the SQLite header,
        // because a Sortidata.db without it is rejected on unpack (see
        // DamagedPackagesChangeNothing). Every other file gets 100+i bytes of the letter 'a'+i, so
        // no two bodies match.
        const QByteArray content = i == 5   ? QByteArray()
                                   : i == 2 ? QByteArray("SQLite format 3\0", 16) + bytes(50, 'd')
                                            : bytes(100 + i, char('a' + i));
        // The package name keeps its backslashes; only the path on disk uses '/'.
        writeFile(base(from) + relative.replace('\\', '/'), content);
    }
    const QString cfz = base(from) + "t.cfz";
    ASSERT_TRUE(PackFile::PackFiles(base(from), names, cfz));
    // sortivo.ini is not in the package and must survive; config.ini exists with other content and
    // must be replaced.
    writeFile(base(to) + "sortivo.ini", "kept");
    writeFile(base(to) + "config.ini", "replaced");

    const PackFile::UnpackResult result = PackFile::UnpackFiles(cfz, base(to));
    EXPECT_TRUE(result.ok) << result.error.toStdString();
    // written lists the names in package order, exactly as packed.
    EXPECT_EQ(result.written, names);
    EXPECT_TRUE(result.failed.isEmpty());
    // The contents are compared with the source; the snapshot count below expects only the
    // restored names plus sortivo.ini.
    for (QString relative : names) {
        relative.replace('\\', '/');
        EXPECT_EQ(readFile(base(to) + relative), readFile(base(from) + relative)) << relative.toStdString();
    }
    EXPECT_EQ(readFile(base(to) + "sortivo.ini"), QByteArray("kept"));
    // No temporary files left behind.
    EXPECT_EQ(snapshot(to.path()).size(), size_t(names.size() + 1));
}

TEST(PackFile, EmptyHeaderImportsNothingAndSucceeds)
{
    QTemporaryDir app;
    // A header length of 0 with no header and no bodies is a valid package that lists nothing.
    writeFile(base(app) + "t.cfz", lengthField(0));
    const PackFile::UnpackResult result = PackFile::UnpackFiles(base(app) + "t.cfz", base(app));
    EXPECT_TRUE(result.ok);
    EXPECT_TRUE(result.written.isEmpty());
}

TEST(PackFile, HostileNamesWriteNothingAnywhere)
{
    // Names the unpack must refuse: parent steps, rooted and drive paths, forward slashes,
    // subfolders or folders outside the carried set, a top-level file not carried, a trailing
    // backslash, a Data file other than the database, a colon, and the empty name.
    const char* const hostile[] = {
        "..\\evil.jpg", "\\evil.jpg", "C:\\evil.jpg", "/tmp/evil.jpg", "Media\\..\\..\\evil.jpg",
        "Media\\..", "Media/evil.jpg", "Media\\sub\\evil.jpg", "Photo\\evil.jpg", "sortivo.ini",
        "Templates\\", "Data\\Templated.mdb", "Music\\a:b.mp3", "",
    };
    for (const char* name : hostile) {
        QTemporaryDir outer;
        // The app folder sits one level inside outer, so a name that climbed out of app would land
        // inside outer and change the snapshot taken there.
        const QString app = outer.path() + "/app/";
        writeFile(app + "config.ini", "original");
        // A good entry first: it must not be written either.
        const QByteArray header = QByteArray("config.ini| 0| 3\r\n") + name + "| 3| 4\r\n";
        // Body "newevil": config.ini would get "new" (offset 0, size 3) and the refused entry
        // "evil" (offset 3, size 4).
        writeFile(outer.path() + "/t.cfz", package(header, "newevil"));
        const auto before = snapshot(outer.path());

        const PackFile::UnpackResult result = PackFile::UnpackFiles(outer.path() + "/t.cfz", app);
        EXPECT_FALSE(result.ok) << name;
        EXPECT_FALSE(result.error.isEmpty()) << name;
        EXPECT_TRUE(result.written.isEmpty()) << name;
        EXPECT_EQ(snapshot(outer.path()), before) << name;
        // The absolute name must not have been written outside the temporary folders either.
        EXPECT_FALSE(QFile::exists("/tmp/evil.jpg"));
    }
}

TEST(PackFile, DamagedPackagesChangeNothing)
{
    QTemporaryDir from;
    writeFile(base(from) + "config.ini", bytes(50, 'c'));
    writeFile(base(from) + "prizes.cfg", bytes(30, 'p'));
    const QString cfz = base(from) + "good.cfz";
    ASSERT_TRUE(PackFile::PackFiles(base(from), {"config.ini", "prizes.cfg"}, cfz));
    const QByteArray good = readFile(cfz);
    // Offset of the first body; for example, a 42-byte header gives 46.
    const int headerEnd = 4 + qFromLittleEndian<qint32>(good.constData());

    const struct {
        const char* what;
        QByteArray content;
    } cases[] = {
        {"empty file", QByteArray()},
        {"length cut", good.left(2)},
        {"header cut", good.left(headerEnd - 1)},
        {"last body cut", good.left(good.size() - 1)},
        {"negative length", lengthField(-5) + good.mid(4)},
        {"length past the end", lengthField(good.size()) + good.mid(4)},
        {"size not a number", package("config.ini| 0| x\r\n", "abc")},
        {"signed offset", package("config.ini| -1| 2\r\n", "abc")},
        {"missing separator", package("config.ini| 0 3\r\n", "abc")},
        {"size past 32 bits", package("config.ini| 0| 4294967296\r\n", "abc")},
        {"twice the same file", package("config.ini| 0| 1\r\nCONFIG.INI| 1| 1\r\n", "ab")},
        {"database that is not one", package("Data\\Sortidata.db| 0| 20\r\n", QByteArray(20, 'x'))},
    };
    for (const auto& c : cases) {
        QTemporaryDir to;
        writeFile(base(to) + "config.ini", "original");
        // The package sits inside the target folder, so the snapshot also proves the package
        // itself was not altered or removed.
        writeFile(base(to) + "t.cfz", c.content);
        const auto before = snapshot(to.path());
        const PackFile::UnpackResult result = PackFile::UnpackFiles(base(to) + "t.cfz", base(to));
        EXPECT_FALSE(result.ok) << c.what;
        // Every parse failure names the package file in its message.
        EXPECT_TRUE(result.error.contains(QStringLiteral("t.cfz"))) << c.what << ": " << result.error.toStdString();
        EXPECT_TRUE(result.written.isEmpty()) << c.what;
        EXPECT_EQ(snapshot(to.path()), before) << c.what;
    }
}

TEST(PackFile, MissingPackageOrFolderFails)
{
    QTemporaryDir app;
    EXPECT_FALSE(PackFile::UnpackFiles(base(app) + "none.cfz", base(app)).ok);
    writeFile(base(app) + "t.cfz", lengthField(0));
    // A well-formed empty package still fails when the destination folder is missing.
    EXPECT_FALSE(PackFile::UnpackFiles(base(app) + "t.cfz", base(app) + "missing/").ok);
}

TEST(PackFile, ATargetThatCannotBeReplacedStopsTheImportBeforeWriting)
{
    QTemporaryDir app;
    // A folder occupies the path where prizes.cfg must go, so that entry cannot be replaced.
    QDir().mkpath(base(app) + "prizes.cfg");   // a folder where the file should go
    writeFile(base(app) + "config.ini", "original");
    writeFile(base(app) + "t.cfz", package("config.ini| 0| 3\r\nprizes.cfg| 3| 1\r\n", "newp"));
    const PackFile::UnpackResult result = PackFile::UnpackFiles(base(app) + "t.cfz", base(app));
    EXPECT_FALSE(result.ok);
    // The error names the blocked target, and config.ini, listed first, keeps its old content:
    // targets are checked before anything is written.
    EXPECT_TRUE(result.error.contains(QStringLiteral("prizes.cfg"))) << result.error.toStdString();
    EXPECT_EQ(readFile(base(app) + "config.ini"), QByteArray("original"));
}

TEST(PackFile, ReplacingTheDatabaseRemovesItsStaleJournals)
{
    QTemporaryDir app;
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        writeFile(base(app) + "Data/Sortidata.db" + suffix, "old");
    writeFile(base(app) + "Data/Other.db-journal", "unrelated");
    // 16 header bytes + "new" = 19, matching the size in the header line below.
    const QByteArray database = QByteArray("SQLite format 3\0", 16) + "new";
    writeFile(base(app) + "t.cfz", package("Data\\Sortidata.db| 0| 19\r\n", database));
    const PackFile::UnpackResult result = PackFile::UnpackFiles(base(app) + "t.cfz", base(app));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(readFile(base(app) + "Data/Sortidata.db"), database);
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFile::exists(base(app) + "Data/Sortidata.db" + suffix)) << suffix;
    // Only journals of the replaced database go; another database's journal is kept.
    EXPECT_EQ(readFile(base(app) + "Data/Other.db-journal"), QByteArray("unrelated"));
}

} // namespace

namespace {

TEST(PackFile, AFileThatCannotBeWrittenIsReportedAndTheRestStillRestored)
{
    QTemporaryDir app;
    // A plain file named Music blocks creating the folder Music/Start. This differs from the
    // earlier case: a folder that cannot be created is reported per file, not as a failure of the
    // whole import.
    writeFile(base(app) + "Music", "a file where the folder should be");
    writeFile(base(app) + "t.cfz", package("config.ini| 0| 3\r\nMusic\\Start\\s.wav| 3| 1\r\n", "newm"));
    const PackFile::UnpackResult result = PackFile::UnpackFiles(base(app) + "t.cfz", base(app));
    EXPECT_FALSE(result.ok);
    // ok is false with an empty error; the problem is carried in failed, and config.ini is still
    // written.
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(result.written, QStringList{"config.ini"});
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_TRUE(result.failed[0].startsWith(QStringLiteral("无法创建文件夹"))) << result.failed[0].toStdString();
    EXPECT_EQ(readFile(base(app) + "config.ini"), QByteArray("new"));
}

} // namespace
