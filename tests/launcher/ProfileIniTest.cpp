/*
 * Checks readProfileString against INI text held in memory, and readProfileFile against a file
 * that does not exist. Every case looks up key document in section velko with default "0". An
 * empty result therefore means the key was found with an empty value, while "0" means no matching
 * key was found.
 */
#include "launcher/ProfileIni.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using openlet::readProfileString;

namespace {

struct ProfileCase
{
    const char *name;
    QByteArray content;
    QString expected;
};

// Fixes section, key and default so each case only supplies the file's bytes.
QString value(const QByteArray &content)
{
    return readProfileString(content, QStringLiteral("velko"), QStringLiteral("document"), QStringLiteral("0"));
}

TEST(ProfileIni, ReadsTheValueLikeWindowsProfileFunctions)
{
    // Rules the cases pin down: a value counts only under its own section header, and only until
    // the next header. A value keeps ';' and '#' inside it. The first matching key wins. Quotes
    // are dropped only when they enclose the whole value. Bytes with a UTF-8 byte-order mark read
    // as UTF-8; bytes from a Windows editor read as GBK.
    const ProfileCase cases[] = {
        {"CR LF lines", "[velko]\r\ndocument=..\\Program\\Main.exe\r\n", R"(..\Program\Main.exe)"},
        {"names without case, blanks trimmed", "[ VELKO ]\n  Document =  spaced name.txt  \n", "spaced name.txt"},
        {"enclosing quotes dropped", "[velko]\ndocument=\" a b.txt \"\n", " a b.txt "},
        {"a lone quote stays", "[velko]\ndocument=\"a.txt\n", "\"a.txt"},
        {"no inline comments", "[velko]\ndocument=a;b #c.txt\n", "a;b #c.txt"},
        {"commented key skipped", "[velko]\n;document=x\ndocument=y\n", "y"},
        {"first key wins", "[velko]\ndocument=first\ndocument=second\n", "first"},
        {"empty value is a value", "[velko]\ndocument=\n", ""},
        {"key in another section", "[other]\ndocument=x\n[velko]\nname=y\n", "0"},
        {"key after the section ended", "[velko]\n[next]\ndocument=x\n", "0"},
        {"no section at all", "document=x\n", "0"},
        {"empty file", "", "0"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBF[velko]\ndocument=文档.txt\n", QStringLiteral("文档.txt")},
        {"GBK from a Windows editor", "[velko]\r\ndocument=\xCE\xC4\xB5\xB5\\\xCB\xB5\xC3\xF7.txt\r\n",
         QStringLiteral("文档\\说明.txt")},
    };
    for (const ProfileCase &c : cases)
        EXPECT_EQ(value(c.content), c.expected) << c.name;
}

TEST(ProfileIni, MissingFileGivesTheDefault)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name points into a fresh, valid temporary folder that was never written, so the file is
    // surely absent.
    EXPECT_EQ(openlet::readProfileFile(dir.filePath("absent.ini"), "velko", "document", "0"), "0");
}

} // namespace
