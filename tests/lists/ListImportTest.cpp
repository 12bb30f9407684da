/*
 * Drives ListImporter through text and workbook imports, checking duplicate handling, encodings,
 * how columns form number, memo and zone, rollback on failure, and round trips through ListExport.
 * An importer is built for one database and target list. Its askDuplicate callback is consulted
 * for each number that already exists, and progress receives done/total counts. importText or
 * importTable returns an ImportResult whose counts, cancelled flag and report() the tests compare.
 * Workbooks come from writeWorkbook and are read back as a SourceTable through
 * openImportSource(...)->readTable.
 */
#include "lists/ImportSource.h"
#include "lists/ListExport.h"
#include "lists/ListImport.h"
#include "platform/Gbk.h"

#include "ListsTestSupport.h"

namespace {

// The answers a test gives to the duplicate question, with the numbers it was asked about.
struct ScriptedAnswers {
    // Handed out front to back; once they are used up, every further question gets Cancel.
    QList<DuplicateAnswer> answers;
    QStringList asked;
    // The lambda captures this, so the struct must outlive any importer holding the callback.
    std::function<DuplicateAnswer(const QString&)> callback()
    {
        return [this](const QString& number) {
            asked << number;
            return answers.isEmpty() ? DuplicateAnswer::Cancel : answers.takeFirst();
        };
    }
};

TEST(ListImport, DuplicateRuleFollowsTheAnswers)
{
    // In these cases Mark stands for answering no and SkipAll for answering yes.
    const struct {
        const char* what;
        QList<DuplicateAnswer> answers;
        QStringList numbers;     // of the list after the second import
        QStringList asked;
        const char* report;
    } cases[] = {
        {"no at each question marks every copy in file order",
         {DuplicateAnswer::Mark, DuplicateAnswer::Mark, DuplicateAnswer::Mark},
         {"a", "b", "c", "a(重复1)", "b(重复2)", "c(重复3)"}, {"a", "b", "c"},
         "数据导入完成！本次导入3条记录(其中重复记录3条)。"},
        {"yes skips this and every later duplicate without asking",
         {DuplicateAnswer::SkipAll}, {"a", "b", "c"}, {"a"},
         "数据导入完成！本次导入0条记录，去除3条重复记录。"},
        {"no then yes",
         {DuplicateAnswer::Mark, DuplicateAnswer::SkipAll},
         {"a", "b", "c", "a(重复1)"}, {"a", "b"},
         "数据导入完成！本次导入1条记录(其中重复记录1条)，去除2条重复记录。"},
        {"cancel at the first duplicate keeps what came before",
         {DuplicateAnswer::Cancel}, {"a", "b", "c"}, {"a"}, ""},
    };
    // Each case first imports a, b, c into an empty list, then imports the same file again, so
    // every line of the second run is a duplicate.
    for (const auto& c : cases) {
        ListsFixture f;
        f.writeFile(QStringLiteral("list.txt"), "a\r\nb\r\nc\r\n");
        ListImporter first(f.db(), 1);
        EXPECT_EQ(first.importText(f.path(QStringLiteral("list.txt"))).report(),
                  QStringLiteral("数据导入完成！本次导入3条记录。"));
        // The answers are copied into the script so that takeFirst can consume them without
        // touching the const case.
        ScriptedAnswers script{c.answers, {}};
        ListImporter second(f.db(), 1);
        second.askDuplicate = script.callback();
        const ImportResult result = second.importText(f.path(QStringLiteral("list.txt")));
        // Marks number copies in run order: in the first case a, b, c become (重复1), (重复2), (重复3).
        // In "no then yes", a is marked, b gets SkipAll, and c is dropped without a question,
        // giving 1 imported and 2 removed.
        EXPECT_EQ(f.numbers(1), c.numbers) << c.what;
        EXPECT_EQ(script.asked, c.asked) << c.what;
        EXPECT_EQ(result.report(), QString::fromUtf8(c.report)) << c.what;
    }
}

// a and b are inserted before x is met. Cancel there stops the run but keeps them, and c is never
// read.
TEST(ListImport, CancelCountsOnlyWhatCameBeforeIt)
{
    ListsFixture f;
    f.addRecord(1, QStringLiteral("x"));
    f.writeFile(QStringLiteral("list.txt"), "a\r\nb\r\nx\r\nc\r\n");
    ScriptedAnswers script{{DuplicateAnswer::Cancel}, {}};
    ListImporter importer(f.db(), 1);
    importer.askDuplicate = script.callback();
    const ImportResult result = importer.importText(f.path(QStringLiteral("list.txt")));
    // The report counts only the two rows stored before the cancel and mentions no duplicates.
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.report(), QStringLiteral("数据导入完成！本次导入2条记录。"));
    EXPECT_EQ(f.numbers(1), (QStringList{QStringLiteral("x"), QStringLiteral("a"), QStringLiteral("b")}));
}

TEST(ListImport, RepeatedImportsTakeTheNextFreeMark)
{
    // The same duplicates imported three times: each run moves past the marks the
    // earlier runs left, instead of failing on them.
    ListsFixture f;
    f.writeFile(QStringLiteral("list.txt"), "a\r\nb\r\n");
    ListImporter(f.db(), 1).importText(f.path(QStringLiteral("list.txt")));
    for (int run = 0; run < 2; ++run) {
        ListImporter again(f.db(), 1);
        again.askDuplicate = [](const QString&) { return DuplicateAnswer::Mark; };
        // Run two stores a(重复1) and b(重复2). Run three finds those marks taken and moves on to
        // a(重复2) and b(重复3), as the final list shows.
        EXPECT_EQ(again.importText(f.path(QStringLiteral("list.txt"))).counts.importedDuplicates, 2);
    }
    EXPECT_EQ(f.numbers(1), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("a(重复1)"),
                                         QStringLiteral("b(重复2)"), QStringLiteral("a(重复2)"),
                                         QStringLiteral("b(重复3)")}));
}

// "ABC" in the file matches "abc" in another list, so duplicates are searched across all lists and
// without regard to case.
TEST(ListImport, DuplicatesAreFoundInEveryListAndWithoutCase)
{
    ListsFixture f;
    const int other = f.addList(QStringLiteral("其他"));
    f.addRecord(other, QStringLiteral("abc"));
    f.writeFile(QStringLiteral("list.txt"), "ABC\r\nnew\r\n");
    ScriptedAnswers script{{DuplicateAnswer::SkipAll}, {}};
    ListImporter importer(f.db(), 1);
    importer.askDuplicate = script.callback();
    importer.importText(f.path(QStringLiteral("list.txt")));
    // The question quotes the number as spelled in the file, not the stored "abc".
    EXPECT_EQ(script.asked, QStringList{QStringLiteral("ABC")});
    EXPECT_EQ(f.numbers(1), QStringList{QStringLiteral("new")});
    EXPECT_EQ(ListImporter::duplicateQuestion(QStringLiteral("ABC")), QStringLiteral("“ABC”记录重复，是否去掉所有重复记录？"));
}

// The same rows are encoded as GBK with CR LF, UTF-8 with LF and no final break, and UTF-8 with a
// byte-order mark and bare CR.
TEST(ListImport, TextFilesFillNumberAndMemoInTheirEncoding)
{
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"gbk", Gbk::encode(QStringLiteral("张三,销售部,一组\r\n\r\n  ,skipped\r\n李 四,\"市场,部\"\r\n"))},
        {"utf-8", QStringLiteral("张三,销售部,一组\n\n  ,skipped\n李 四,\"市场,部\"").toUtf8()},
        {"utf-8 with mark", QByteArray("\xEF\xBB\xBF") + QStringLiteral("张三,销售部,一组\r\r  ,skipped\r李 四,\"市场,部\"").toUtf8()},
    };
    for (const auto& c : cases) {
        ListsFixture f;
        f.writeFile(QStringLiteral("list.txt"), c.bytes);
        qint64 lastDone = 0, lastTotal = 0;
        ListImporter importer(f.db(), 1);
        importer.progress = [&](qint64 done, qint64 total) {
            lastDone = done;
            lastTotal = total;
            return true;
        };
        importer.importText(f.path(QStringLiteral("list.txt")));
        // The first field is the number and the remaining fields join with a space into the memo.
        // A blank line, or a line whose number is only spaces, is skipped. A quoted field keeps
        // its comma, and the space inside "李 四" stays.
        EXPECT_EQ(f.rows(1), (QStringList{QStringLiteral("张三|销售部 一组|-"), QStringLiteral("李 四|市场,部|-")})) << c.what;
        // Progress counts all four lines, including the two skipped ones, and ends with done equal
        // to total.
        EXPECT_EQ(lastDone, 4) << c.what;
        EXPECT_EQ(lastTotal, 4) << c.what;
    }
}

TEST(ListImport, FailuresLeaveTheListAsItWas)
{
    ListsFixture f;
    f.addRecord(1, QStringLiteral("kept"));
    const QStringList before = f.rows(1);

    // UTF-16 text.
    const QString utf16 = QStringLiteral("a\r\nb\r\n");
    // A little-endian byte-order mark followed by the string's raw UTF-16 code units.
    f.writeFile(QStringLiteral("u16.txt"), QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2));
    try {
        ListImporter(f.db(), 1).importText(f.path(QStringLiteral("u16.txt")));
        ADD_FAILURE() << "UTF-16 was imported";
    } catch (const ImportError& e) {
        // The error names both the file and its encoding.
        EXPECT_TRUE(e.message().contains(QStringLiteral("u16.txt"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("UTF-16"))) << e.what();
    }
    // A zone that is not a whole number, after good rows: nothing of the run stays.
    writeWorkbook(f.path(QStringLiteral("zones.xlsx")),
                  {{QStringLiteral("Sheet1"), {{QStringLiteral("号码"), QStringLiteral("区号")},
                                               {QStringLiteral("a"), QStringLiteral("1")},
                                               {QStringLiteral("b"), QStringLiteral("2.0")},
                                               {QStringLiteral("c"), QStringLiteral("east")}}}});
    // Row numbers in the error count the header row as row 1, so a, b and c are rows 2, 3 and 4.
    const auto table = openImportSource(f.path(QStringLiteral("zones.xlsx")))->readTable(QStringLiteral("Sheet1"), true);
    try {
        ListImporter(f.db(), 1).importTable(f.path(QStringLiteral("zones.xlsx")), *table, {});
        ADD_FAILURE() << "a zone of letters was imported";
    } catch (const ImportError& e) {
        // "2.0" on row 3 passes as a whole number; only the letters on row 4 fail. The message
        // names the file, the sheet and the row.
        EXPECT_TRUE(e.message().endsWith(QStringLiteral("zones.xlsx”工作表“Sheet1”第4行：区号“east”不是整数"))) << e.what();
    }
    // A missing file.
    EXPECT_THROW(ListImporter(f.db(), 1).importText(f.path(QStringLiteral("none.txt"))), ImportError);
    // After all three failures, list 1 holds only "kept". Rows a and b, which came before the bad
    // zone, are gone too.
    EXPECT_EQ(f.rows(1), before);
}

// The header names "区号" as the zone column, and the remaining unused column, 部门, becomes the memo.
TEST(ListImport, ColumnsFormNumberMemoAndZone)
{
    ListsFixture f;
    writeWorkbook(f.path(QStringLiteral("cols.xlsx")),
                  {{QStringLiteral("Sheet1"), {{QStringLiteral("工号"), QStringLiteral("区号"), QStringLiteral("姓名"), QStringLiteral("部门")},
                                               {QStringLiteral("001"), QStringLiteral("3"), QStringLiteral("张三"), QStringLiteral("销售")},
                                               {QStringLiteral("002"), QString(), QStringLiteral("李四"), QString()},
                                               {QString(), QStringLiteral("5"), QString(), QStringLiteral("no number")},
                                               {QStringLiteral("004"), QString(), QString(), QStringLiteral("x")}}}});
    const auto table = openImportSource(f.path(QStringLiteral("cols.xlsx")))->readTable(QStringLiteral("Sheet1"), true);
    ImportColumns columns;
    columns.numberColumns = {0, 1, 2};   // the zone column cannot form the number
    columns.separator = QStringLiteral("-");
    const ImportResult result = ListImporter(f.db(), 1).importTable(QStringLiteral("cols.xlsx"), *table, columns);
    // Of four data rows, the one with no 工号 is skipped, leaving 3.
    EXPECT_EQ(result.counts.imported, 3);
    // "001" stays text; an empty value after a non-empty one still adds the separator;
    // no memo is stored as none; a row without number is skipped.
    EXPECT_EQ(f.rows(1), (QStringList{QStringLiteral("001-张三|销售|3"), QStringLiteral("002-李四|-|-"),
                                      QStringLiteral("004-|x|-")}));
}

TEST(ListImport, AlignedColumnsArePaddedToTheirGbkWidth)
{
    // Row 0 holds headers A, B and C, and rows 1 to 3 hold the data below.
    SourceTable table(QStringLiteral("S"));
    const QStringList rows[] = {
        {QStringLiteral("ab"), QStringLiteral("c"), QStringLiteral("m")},
        {QStringLiteral("abcdef"), QStringLiteral("wxyz"), QString()},
        {QStringLiteral("张三"), QStringLiteral("d"), QString()},
    };
    table.addCell(0, 0, u"A");
    table.addCell(0, 1, u"B");
    table.addCell(0, 2, u"C");
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            table.addCell(r + 1, c, rows[r][c]);
    // Widths are the longest GBK byte length in each column over the data rows. Column 0 has
    // "abcdef" at 6, which beats "张三" at 4. Column 1 has "wxyz" at 4, and column 2 has "m" at 1.
    table.finish(true);
    EXPECT_EQ(table.widths(), (QStringList{QStringLiteral("6"), QStringLiteral("4"), QStringLiteral("1")}));
    ImportColumns columns;
    columns.numberColumns = {0, 1};
    columns.align = true;
    // Row index 0 of rowTexts is the first data row, not the header.
    const RowTexts first = rowTexts(table, 0, columns);
    EXPECT_EQ(first.number, QStringLiteral("ab     c"));  // "ab" padded to 6, separator, "c" (trailing spaces trimmed)
    EXPECT_EQ(first.memo, QStringLiteral("m"));
    EXPECT_EQ(rowTexts(table, 2, columns).number, QStringLiteral("张三   d"));  // 4 bytes + 2 spaces
    columns.align = false;
    // Without alignment the columns are joined by a single space, the separator used when none is
    // set.
    EXPECT_EQ(rowTexts(table, 0, columns).number, QStringLiteral("ab c"));
}

TEST(ListImport, EveryFormatRoundTripsThroughExport)
{
    // Each format is written by ListExport from a fresh fixture and imported into a new list, so
    // every imported row is a duplicate of its source.
    for (const char* suffix : {"txt", "xls", "xlsx"}) {
        ListsFixture f;
        f.addRecord(1, QStringLiteral("001"), QStringLiteral("x"), {}, 3);
        f.addRecord(1, QStringLiteral("张三"), {}, {}, std::nullopt);
        f.addRecord(1, QStringLiteral("李 四"), QStringLiteral("销售部"), {}, 12);
        const QString file = f.path(QStringLiteral("out.") + QLatin1String(suffix));
        // exportList reports success as true; the file's format follows its suffix.
        ASSERT_TRUE(ListExport::exportList(f.db(), 1, file));
        const int target = f.addList(QStringLiteral("back"));
        // The copies are all duplicates of the originals: mark them.
        ListImporter importer(f.db(), target);
        importer.askDuplicate = [](const QString&) { return DuplicateAnswer::Mark; };
        if (QLatin1String(suffix) == QLatin1String("txt")) {
            importer.importText(file);
            // Text carries no zone, and its zone column reads as memo.
            EXPECT_EQ(f.rows(target), (QStringList{QStringLiteral("001(重复1)|x 3|-"), QStringLiteral("张三(重复2)|-|-"),
                                                   QStringLiteral("李 四(重复3)|销售部 12|-")})) << suffix;
        } else {
            const auto table = openImportSource(file)->readTable(QStringLiteral("Sheet1"), true);
            importer.importTable(file, *table, {});
            // Workbooks keep the zone in its own column, so it comes back as the zone rather than
            // as memo text.
            EXPECT_EQ(f.rows(target), (QStringList{QStringLiteral("001(重复1)|x|3"), QStringLiteral("张三(重复2)|-|-"),
                                                   QStringLiteral("李 四(重复3)|销售部|12")})) << suffix;
        }
    }
}

} // namespace
