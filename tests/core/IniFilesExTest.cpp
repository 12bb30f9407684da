/*
 * Tests TIniFileEx, an ini store kept in memory: the constructor loads the file, if any, each line
 * enciphered on its own with TDesCipher as hex text, and changes reach the disk only through
 * updateFile, which writes one enciphered line per line of content, each ending in CRLF. The tests
 * cover typed reads and writes with their text formats, the line parsing rules, case-insensitive
 * sections and keys, duplicate sections, loads that fail with an IniError naming file and key, and
 * writes that fail without harming the previous file.
 */
#include "core/DES.h"
#include "core/IniFilesEx.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

// The section name most tests use.
const QString G = QStringLiteral("%General%");

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file enciphered with the default key, lines joined by the given line end.
QByteArray encipheredFile(const QStringList& lines, const QByteArray& lineEnd)
{
    const TDesCipher cipher(kDefaultCipherKey);
    QByteArray bytes;
    // The cipher gives hex text, so Latin-1 holds it byte for byte.
    for (const QString& line : lines)
        bytes += cipher.encipher(line).toLatin1() + lineEnd;
    return bytes;
}

class IniFilesExTest : public ::testing::Test {
protected:
    // Defaults to config.ini inside the per-test temporary folder.
    QString path(const QString& name = QStringLiteral("config.ini")) const
    {
        return dir.filePath(name);
    }
    QTemporaryDir dir;
};

TEST_F(IniFilesExTest, MissingFileGivesEmptyStoreAndDefaults)
{
    const TIniFileEx ini(path());
    EXPECT_TRUE(ini.sections().isEmpty());
    EXPECT_EQ(ini.readString(G, QStringLiteral("MainTitle"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
    EXPECT_EQ(ini.readInteger(G, QStringLiteral("RefreshSpeed"), 50), 50);
    // Constructing and reading did not create the file.
    EXPECT_FALSE(QFile::exists(path()));
}

TEST_F(IniFilesExTest, WritesEncipheredLinesWithCrLf)
{
    TIniFileEx ini(path());
    ini.writeInteger(G, QStringLiteral("ThemeSkin"), 0);
    // Writes two lines: the header [%General%], then ThemeSkin=0.
    ini.updateFile();
    // Each line enciphered on its own (constants from the cipher's known answers).
    EXPECT_EQ(readBytes(path()), QByteArray("1CD439706F0C1B165E80A5C6EF41856B\r\n"
                                            "6BBCCEA61CC702CFFFA8554EE730EF5C\r\n"));
}

TEST_F(IniFilesExTest, RoundTripThroughFileKeepsOrderTypesAndLineBreaks)
{
    const QString apps = QStringLiteral("notepad.exe=4161\r\ncalc.exe=4162");
    {
        TIniFileEx ini(path());
        ini.writeString(G, QStringLiteral("SubTitle"), QStringLiteral("抽 奖 仪 式"));
        ini.writeInteger(G, QStringLiteral("TextListOffsetX"), -12);
        ini.writeBool(G, QStringLiteral("CaptionVisible"), true);
        ini.writeTime(G, QStringLiteral("AutoStopTime"), QTime(0, 0, 5));
        ini.writeFloat(QStringLiteral("%System%"), QStringLiteral("SoundVolume"), 0.75);
        ini.writeString(QStringLiteral("%System%"), QStringLiteral("ShortCutApplic"), apps);
        ini.writeString(QStringLiteral("一等奖"), QStringLiteral("PrizeName"), QStringLiteral("苹果ipod"));
        // Three section headers and seven entries make the ten CRLF line ends counted below,
        // though ShortCutApplic holds its own CRLF.
        ini.updateFile();
    }
    const TIniFileEx ini(path());
    EXPECT_EQ(ini.sections(),
              QStringList({G, QStringLiteral("%System%"), QStringLiteral("一等奖")}));
    EXPECT_EQ(ini.keys(G), QStringList({QStringLiteral("SubTitle"), QStringLiteral("TextListOffsetX"),
                                        QStringLiteral("CaptionVisible"),
                                        QStringLiteral("AutoStopTime")}));
    EXPECT_EQ(ini.readString(G, QStringLiteral("SubTitle"), {}), QStringLiteral("抽 奖 仪 式"));
    EXPECT_EQ(ini.readInteger(G, QStringLiteral("TextListOffsetX"), 0), -12);
    EXPECT_TRUE(ini.readBool(G, QStringLiteral("CaptionVisible"), false));
    EXPECT_EQ(ini.readTime(G, QStringLiteral("AutoStopTime"), {}), QTime(0, 0, 5));
    EXPECT_DOUBLE_EQ(ini.readFloat(QStringLiteral("%System%"), QStringLiteral("SoundVolume"), 1), 0.75);
    EXPECT_EQ(ini.readString(QStringLiteral("%System%"), QStringLiteral("ShortCutApplic"), {}), apps);
    EXPECT_EQ(ini.readString(QStringLiteral("一等奖"), QStringLiteral("PrizeName"), {}),
              QStringLiteral("苹果ipod"));
    // The file holds one line per entry: the two-line value is a single enciphered line.
    EXPECT_EQ(readBytes(path()).count("\r\n"), 10);
}

TEST_F(IniFilesExTest, ValueFormats)
{
    struct Case {
        const char* stored;
        int asInteger; // read with default 7
        bool asBool;   // read with default true
        double asFloat; // read with default -1
    };
    // Integers take decimal or 0x hex in either case, up to eight digits taken as 32 bits, so
    // 0xFFFFFFFF is −1; anything else, including 2147483648 beyond int range, gives the default 7.
    // Floats take plain decimal numbers, so hex, nan, text and empty give −1. With default true,
    // only 0 reads as false.
    const Case cases[] = {
        {"42", 42, true, 42},
        {"-17", -17, true, -17},
        {"0", 0, false, 0},
        {"0x1F", 31, true, -1},
        {"0XfF", 255, true, -1},
        {"0xFFFFFFFF", -1, true, -1},
        {"0x", 7, true, -1},
        {"0x123456789", 7, true, -1},
        {"0x+1F", 7, true, -1},
        {"0x0x1F", 7, true, -1},
        {"$1F", 7, true, -1},
        {"12abc", 7, true, -1},
        {"2147483648", 7, true, 2147483648.0},
        {"", 7, true, -1},
        {"yes", 7, true, -1},
        {"1.5", 7, true, 1.5},
        {"nan", 7, true, -1},
    };
    TIniFileEx ini(path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case overwrites the same key, so every read sees only that row's text.
        ini.writeString(G, QStringLiteral("K"), QString::fromUtf8(c.stored));
        EXPECT_EQ(ini.readInteger(G, QStringLiteral("K"), 7), c.asInteger);
        EXPECT_EQ(ini.readBool(G, QStringLiteral("K"), true), c.asBool);
        EXPECT_DOUBLE_EQ(ini.readFloat(G, QStringLiteral("K"), -1), c.asFloat);
    }
    // A missing key yields the default.
    EXPECT_FALSE(ini.readBool(G, QStringLiteral("Missing"), false));
}

TEST_F(IniFilesExTest, WrittenFormats)
{
    TIniFileEx ini(path());
    ini.writeInteger(G, QStringLiteral("I"), -5);
    ini.writeBool(G, QStringLiteral("B"), false);
    ini.writeFloat(G, QStringLiteral("F"), 1.0);
    ini.writeFloat(G, QStringLiteral("F2"), 0.1);
    ini.writeTime(G, QStringLiteral("T"), QTime(0, 10, 0));
    // entries lists key=value text in write order: booleans as 0 or 1, floats in shortest form,
    // times as hh:mm:ss.
    EXPECT_EQ(ini.entries(G), QStringList({QStringLiteral("I=-5"), QStringLiteral("B=0"),
                                           QStringLiteral("F=1"), QStringLiteral("F2=0.1"),
                                           QStringLiteral("T=00:10:00")}));
}

TEST_F(IniFilesExTest, TimeReadsItsNotationOrGivesDefault)
{
    const QTime def(0, 10, 0);
    // The hour may have one digit and the seconds may be left out; an hour of 25, text, empty text
    // and a bare number give the default.
    const struct {
        const char* stored;
        QTime expected;
    } cases[] = {
        {"00:00:05", QTime(0, 0, 5)}, {"1:02:03", QTime(1, 2, 3)}, {"23:59", QTime(23, 59)},
        {"25:00:00", def},            {"abc", def},                {"", def},
        {"5", def},
    };
    TIniFileEx ini(path());
    for (const auto& c : cases) {
        ini.writeString(G, QStringLiteral("T"), QString::fromUtf8(c.stored));
        EXPECT_EQ(ini.readTime(G, QStringLiteral("T"), def), c.expected) << c.stored;
    }
}

TEST_F(IniFilesExTest, ParsesLinesByTheLoadRules)
{
    TIniFileEx ini(path());
    // Lines are fed in directly, without the cipher.
    ini.fromLines({
        QStringLiteral("Orphan=before any section"),
        QStringLiteral("  [ %General% ]  "),
        QStringLiteral("; a comment"),
        QStringLiteral(""),
        QStringLiteral("\t Key One \t=  value = with equals \x01"),
        QStringLiteral("no equals sign here"),
        QStringLiteral("[Second]"),
        QStringLiteral("A=1"),
    });
    EXPECT_EQ(ini.sections(), QStringList({G, QStringLiteral("Second")}));
    // The orphan before any section, the comment and the blank line are dropped; section and key
    // are trimmed of blanks and tabs, the value also of its trailing control character, and it is
    // split at the first equals sign. A line without one stays as an entry but is no key.
    EXPECT_EQ(ini.entries(G), QStringList({QStringLiteral("Key One=value = with equals"),
                                           QStringLiteral("no equals sign here")}));
    EXPECT_EQ(ini.keys(G), QStringList({QStringLiteral("Key One")}));
    EXPECT_EQ(ini.readString(G, QStringLiteral("key one"), {}), QStringLiteral("value = with equals"));
    // Orphan was dropped, not placed in a section.
    EXPECT_EQ(ini.readString(G, QStringLiteral("Orphan"), QStringLiteral("none")), QStringLiteral("none"));
}

TEST_F(IniFilesExTest, SectionsAndKeysIgnoreCase)
{
    TIniFileEx ini(path());
    ini.writeInteger(QStringLiteral("%General%"), QStringLiteral("RefreshSpeed"), 50);
    ini.writeInteger(QStringLiteral("%GENERAL%"), QStringLiteral("refreshspeed"), 60);
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("%General%")}));
    // The second write replaces the value and the key spelling, but the section keeps the spelling
    // it was created with.
    EXPECT_EQ(ini.entries(QStringLiteral("%general%")), QStringList({QStringLiteral("refreshspeed=60")}));
    EXPECT_TRUE(ini.valueExists(QStringLiteral("%general%"), QStringLiteral("REFRESHSPEED")));
    ini.deleteKey(QStringLiteral("%GENERAL%"), QStringLiteral("RefreshSpeed"));
    EXPECT_FALSE(ini.valueExists(G, QStringLiteral("RefreshSpeed")));
    EXPECT_TRUE(ini.sectionExists(QStringLiteral("%gEnErAl%")));
    // Deleting and erasing match case-insensitively too.
    ini.eraseSection(QStringLiteral("%GENERAL%"));
    EXPECT_FALSE(ini.sectionExists(G));
}

TEST_F(IniFilesExTest, DuplicateSectionIsKeptAndLookupsFindTheFirst)
{
    writeBytes(path(), encipheredFile({QStringLiteral("[P]"), QStringLiteral("Total=3"),
                                       QStringLiteral("[p]"), QStringLiteral("Total=9"),
                                       QStringLiteral("Extra=1")},
                                      "\r\n"));
    TIniFileEx ini(path());
    // Loading keeps both sections even though they differ only in case.
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("P"), QStringLiteral("p")}));
    // Lookups stop at the first match, so Total is 3 and the second section's Extra is out of
    // reach.
    EXPECT_EQ(ini.readInteger(QStringLiteral("p"), QStringLiteral("Total"), 0), 3);
    EXPECT_FALSE(ini.valueExists(QStringLiteral("P"), QStringLiteral("Extra")));
    EXPECT_EQ(ini.toLines().size(), 5);
    ini.eraseSection(QStringLiteral("P"));
    // With the first gone, the same name now reaches the second section.
    EXPECT_EQ(ini.readInteger(QStringLiteral("P"), QStringLiteral("Total"), 0), 9);
}

TEST_F(IniFilesExTest, LoadsAnyLineEnd)
{
    const QStringList lines = {QStringLiteral("[S]"), QStringLiteral("A=1"), QStringLiteral("B=2")};
    for (const QByteArray& lineEnd : {QByteArray("\r\n"), QByteArray("\n"), QByteArray("\r")}) {
        writeBytes(path(), encipheredFile(lines, lineEnd));
        const TIniFileEx ini(path());
        // A lone CR ends a line as well as LF and CRLF.
        EXPECT_EQ(ini.toLines(), lines) << lineEnd.toHex().constData();
    }
}

TEST_F(IniFilesExTest, PlainTextFileFailsToLoad)
{
    writeBytes(path(), "[%General%]\r\nThemeSkin=0\r\n");
    try {
        TIniFileEx ini(path());
        ADD_FAILURE() << "loaded a plain-text file";
    } catch (const IniError& e) {
        // Text that is not hex fails with this exact message.
        EXPECT_EQ(e.message(), QStringLiteral("Error: not a Hex String"));
    }
}

// Every file this program writes starts with a section. Content from which no section
// deciphers was written with another key, or is damaged: loading it as an empty store
// would let the next save overwrite the task, so the load fails naming file and key.
TEST_F(IniFilesExTest, ContentWithoutAnySectionFailsNamingTheFileAndTheKey)
{
    const QStringList task = {QStringLiteral("[%General%]"), QStringLiteral("SubTitle=年会")};
    const auto withKey = [](const QString& key, const QStringList& lines) {
        const TDesCipher cipher(key);
        QByteArray bytes;
        for (const QString& line : lines)
            bytes += cipher.encipher(line).toLatin1() + "\r\n";
        return bytes;
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        QString readKey;
        QString keySource;   // handed to the store; empty: none
        QString named;       // the key the message names; empty: the load succeeds
    };
    // Another key, or the right file read with a custom key, fails; the message names the default
    // or the custom key by label, or the key file's path when one is given. Entries with no
    // section fail as well, while blank lines only, or the right custom key, load.
    const Case cases[] = {
        {"written with another key", withKey(QStringLiteral("OtherKey"), task), kDefaultCipherKey, {},
         QStringLiteral("默认密钥")},
        {"read with a custom key", withKey(kDefaultCipherKey, task), QStringLiteral("Custom12"), {},
         QStringLiteral("自定义密钥")},
        {"key file named", withKey(kDefaultCipherKey, task), QStringLiteral("Custom12"),
         QStringLiteral("/opt/app/sortivo.key"), QStringLiteral("/opt/app/sortivo.key")},
        {"entries but no section", withKey(kDefaultCipherKey, {QStringLiteral("A=1")}), kDefaultCipherKey, {},
         QStringLiteral("默认密钥")},
        {"empty lines only", "\r\n\r\n", kDefaultCipherKey, {}, {}},
        {"the right key", withKey(QStringLiteral("Custom12"), task), QStringLiteral("Custom12"), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(path(), c.bytes);
        try {
            const TIniFileEx ini(path(), c.readKey, c.keySource);
            EXPECT_TRUE(c.named.isEmpty()) << "loaded";
            // A file of blank lines loads as an empty store, so there is no value to check.
            if (!c.bytes.trimmed().isEmpty()) {
                EXPECT_EQ(ini.readString(G, QStringLiteral("SubTitle"), {}), QStringLiteral("年会"));
            }
        } catch (const IniError& e) {
            EXPECT_FALSE(c.named.isEmpty()) << e.what();
            // The message starts with a fixed phrase and the quoted path in native separators.
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("无法读取文件 \"") + QDir::toNativeSeparators(path())))
                << e.what();
            EXPECT_TRUE(e.message().contains(QStringLiteral("（使用的密钥：") + c.named + u'）')) << e.what();
        }
        // In every case the file keeps its bytes, whether the load succeeded or not.
        EXPECT_EQ(readBytes(path()), c.bytes);
    }
}

TEST_F(IniFilesExTest, ClearEmptiesTheFile)
{
    TIniFileEx ini(path());
    ini.writeInteger(G, QStringLiteral("A"), 1);
    ini.updateFile();
    ini.clear();
    EXPECT_TRUE(ini.sections().isEmpty());
    ini.updateFile();
    // An emptied store is written as an empty file, not removed.
    EXPECT_TRUE(readBytes(path()).isEmpty());
}

TEST_F(IniFilesExTest, WriteIntoMissingFolderFailsNamingTheFile)
{
    const QString target = dir.filePath(QStringLiteral("no-such-folder/config.ini"));
    TIniFileEx ini(target);
    ini.writeInteger(G, QStringLiteral("A"), 1);
    try {
        ini.updateFile();
        ADD_FAILURE() << "write reported success";
    } catch (const IniError& e) {
        EXPECT_TRUE(e.message().contains(QDir::toNativeSeparators(target))) << e.what();
    }
    // The failed write left nothing at the target.
    EXPECT_FALSE(QFile::exists(target));
}

// A full disk: the file-size limit makes the write fail part-way, as running out of
// space would. The previous file must stay as it was and no temporary file may remain.
TEST_F(IniFilesExTest, FailedWriteLeavesThePreviousFileUntouched)
{
    TIniFileEx ini(path());
    ini.writeString(G, QStringLiteral("A"), QStringLiteral("old"));
    ini.updateFile();
    const QByteArray before = readBytes(path());
    ini.writeString(G, QStringLiteral("A"), QString(4096, u'n'));

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ turns a write beyond the limit into an EFBIG error instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // 1024 bytes is below the size of the new content, whose entry alone holds 4096 characters
    // before enciphering.
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        ini.updateFile();
    } catch (const IniError& e) {
        message = e.message();
    }
    // Restored before any assertion, so a failure below does not run under the small limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // Names the file and gives the system's reason.
    EXPECT_TRUE(message.contains(QDir::toNativeSeparators(path()))) << message.toStdString();
    EXPECT_TRUE(message.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << message.toStdString();
    EXPECT_EQ(readBytes(path()), before);
    // Only config.ini remains in the folder, so no temporary file was left.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({QStringLiteral("config.ini")}));
}

} // namespace
