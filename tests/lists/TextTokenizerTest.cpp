/*
 * Checks the text-list tokenizer. decodeText turns file bytes into text, or refuses UTF-16 input
 * with an error. splitLines cuts the text into lines. chooseDelimiter picks a delimiter from a
 * single line, and parseLine splits a line into a number and a memo, just as a caller would after
 * picking the delimiter. The cases are tables of input and expected output, and a failure prints
 * the input line or case name.
 */
#include "lists/TextTokenizer.h"
#include "platform/Gbk.h"

#include "ListsTestSupport.h"

namespace {

using namespace TextTokenizer;

TEST(TextTokenizer, LinesBecomeNumberAndMemo)
{
    // Each row goes through chooseDelimiter first. A line with a comma is parsed as a comma file,
    // one with a semicolon but no comma as a semicolon file, and anything else as tab-separated;
    // the row comments rely on that choice.
    const struct {
        const char* line;
        const char* number;
        const char* memo;
    } cases[] = {
        {"a,b,c", "a", "b c"},                      // the later fields form the memo
        {"a b;c", "a b", "c"},                      // a space survives in a field
        {"a\t\tb", "a", "b"},                       // runs of tabs are one separator
        {"\"x,y\",z", "x,y", "z"},                  // a quoted field keeps the comma
        {"\"say \"\"hi\"\"\",z", "say \"hi\"", "z"}, // a doubled quote is one quote
        {"\"open, to the end", "open, to the end", ""},
        {"a\tb,c", "a", "b c"},                     // a tab ends a field in a comma file
        {"  ,x", "", "x"},                          // blanks then the delimiter: no number
        {"a|b,c|d", "a b", "c d"},                  // a bar arrives as a space
        {"  lead and trail  ,  m  ", "lead and trail", "m"},
        {"a,,b", "a", "b"},
        {"only", "only", ""},
        {"a,", "a", ""},
        {"张三,销售部", "张三", "销售部"},
    };
    for (const auto& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        const LineTexts t = parseLine(line, chooseDelimiter(line));
        EXPECT_EQ(t.number, QString::fromUtf8(c.number)) << c.line;
        EXPECT_EQ(t.memo, QString::fromUtf8(c.memo)) << c.line;
    }
    // A NUL ends the line.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral(",b");
    // The delimiter is passed in directly here. Everything after the NUL, including the comma, is
    // dropped, so the memo comes out empty instead of "b".
    EXPECT_EQ(parseLine(withNul, QLatin1Char(',')).number, QStringLiteral("a"));
    EXPECT_EQ(parseLine(withNul, QLatin1Char(',')).memo, QString());
}

TEST(TextTokenizer, DelimiterComesFromTheFirstLine)
{
    // A comma wins over a semicolon when both appear. With neither, a space does not count and tab
    // is the fallback, even for an empty string.
    EXPECT_EQ(chooseDelimiter(QStringLiteral("a;b,c")), QLatin1Char(','));
    EXPECT_EQ(chooseDelimiter(QStringLiteral("a;b c")), QLatin1Char(';'));
    EXPECT_EQ(chooseDelimiter(QStringLiteral("a b")), QLatin1Char('\t'));
    EXPECT_EQ(chooseDelimiter(QString()), QLatin1Char('\t'));
}

TEST(TextTokenizer, TrailingDelimiterAddsOneEmptyFieldExceptForTabs)
{
    // A trailing comma gives one last empty field. Tabs are read as runs, so a trailing tab adds
    // nothing; the same rule makes "a\t\tb" two fields in the first test.
    EXPECT_EQ(splitFields(QStringLiteral("a,b,"), QLatin1Char(',')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QString()}));
    EXPECT_EQ(splitFields(QStringLiteral("a\tb\t"), QLatin1Char('\t')),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(TextTokenizer, LinesEndAtCrLfOrBoth)
{
    // CRLF is one break, and a lone CR or LF is one break each, so "c\n\nd" keeps one empty line.
    // A final break adds no empty last line.
    EXPECT_EQ(splitLines(QStringLiteral("a\r\nb\rc\n\nd")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QString(), QStringLiteral("d")}));
    EXPECT_EQ(splitLines(QStringLiteral("a\n")), QStringList{QStringLiteral("a")});
}

TEST(TextTokenizer, EncodingsAreRecognised)
{
    // Every accepted encoding must decode back to exactly this string, with its CRLF intact.
    const QString names = QStringLiteral("张三,001\r\n李四");
    const struct {
        const char* what;
        QByteArray bytes;
        bool ok;
    } cases[] = {
        {"utf-8", names.toUtf8(), true},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + names.toUtf8(), true},
        {"gbk", Gbk::encode(names), true},
        {"utf-16le with mark", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(names.utf16()), names.size() * 2), false},
        {"utf-16 without mark", QByteArray(reinterpret_cast<const char*>(QStringLiteral("1001\r\n1002").utf16()), 20), false},
        {"utf-16 chinese without mark", QByteArray(reinterpret_cast<const char*>(QStringLiteral("张三\r\n李四王\r\n").utf16()), 18), false},
    };
    for (const auto& c : cases) {
        QString text, error;
        EXPECT_EQ(decodeText(c.bytes, text, error), c.ok) << c.what;
        if (c.ok) {
            EXPECT_EQ(text, names) << c.what;
            EXPECT_TRUE(error.isEmpty());
        } else {
            // When a case is refused, the error must name UTF-16; the decoded text is not checked
            // then.
            EXPECT_TRUE(error.contains(QStringLiteral("UTF-16"))) << c.what;
        }
    }
}

} // namespace
