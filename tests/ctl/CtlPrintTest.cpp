/*
 * Tests print-winners, which renders the winners report to a PDF file. The fixture folder holds
 * 150 first-prize winners and one second-prize winner. The files produced are inspected with the
 * external pdftotext and pdfinfo tools. The checks cover page counts, the summary line, filtering
 * by --prize, extra copies with --copies and page selection with --pages. Bad extensions, unknown
 * prizes, out-of-range copies and invalid or absent page ranges must be refused with exact
 * messages and no file written.
 */
#include "CtlTestSupport.h"

#include "core/AppFolders.h"
#include "db/Database.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString pdfText(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    // The exit status is not checked. If the tool fails, the result is an empty string and the
    // contains checks below fail.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(60000);
    // "Pages:" is six characters, so mid(6) leaves only the number. -1 means pdfinfo printed no
    // such line.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// An application folder whose database holds 150 winners of 一等奖 and one of 二等奖.
class CtlPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Running a command first also means the Database opened below finds the Winners table in
        // place.
        ASSERT_EQ(ctl({QStringLiteral("lists")}, app.path()).status, 0);  // creates the task
        Database db(AppFolders(app.path()).databaseFile());
        // The single 二等奖 row has Invalid set, yet the full report is still expected to show B1.
        db.exec(QStringLiteral("INSERT INTO Winners (PrizeID, Prize, PrizeName, DateTime, Number, BatchNo, Invalid) "
                               "VALUES (1, '二等奖', '耳机', '2026-12-16 20:00:00', 'B1', 1, 1)"));
        // The 150 inserts run in one transaction. The statement is reset after each run so it can
        // run again with a new :n.
        Transaction t = db.transaction();
        Statement insert = db.prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, DateTime, Number, BatchNo) VALUES (0, '一等奖', '2026-12-16 20:10:00', :n, 1)"));
        for (int i = 1; i <= 150; ++i) {
            // Numbers are padded with zeros to three digits: 1 becomes A001 and 150 becomes A150.
            insert.bind(":n", QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')));
            insert.run();
            insert.reset();
        }
        t.commit();
    }

    QTemporaryDir app;
};

TEST_F(CtlPrint, PrintsEveryWinnerOrOnePrizeToPdf)
{
    const QString all = app.filePath(QStringLiteral("all.pdf"));
    CtlResult r = ctl({QStringLiteral("print-winners"), all}, app.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const int pages = pdfPages(all);
    EXPECT_GE(pages, 3);
    // The summary prints the path with native separators, so the expected text converts it the
    // same way.
    EXPECT_EQ(r.out, QStringLiteral("已打印 %1 页到 %2\n").arg(pages).arg(QDir::toNativeSeparators(all)));
    const QString text = pdfText(all);
    for (const char* expected : {"中奖名单", "一等奖", "A150", "二等奖 (耳机)", "B1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // The last page's footer shows its own number and the total, and both equal the page count.
    EXPECT_TRUE(text.contains(QStringLiteral("第%1页 共%1页").arg(pages)));

    // The upper-case .PDF ending checks that the extension test ignores case.
    const QString one = app.filePath(QStringLiteral("one.PDF"));
    r = ctl({QStringLiteral("print-winners"), one, QStringLiteral("--prize"), QStringLiteral("二等奖"),
             QStringLiteral("--copies"), QStringLiteral("2")}, app.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // The one second-prize winner fits on one page, and two copies make two pages.
    EXPECT_EQ(pdfPages(one), 2);
    EXPECT_FALSE(pdfText(one).contains(QStringLiteral("A001")));

    const QString some = app.filePath(QStringLiteral("some.pdf"));
    // Pages 1 and 3 of the full report give a two-page file.
    r = ctl({QStringLiteral("print-winners"), some, QStringLiteral("--pages"), QStringLiteral("1,3")}, app.path());
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(pdfPages(some), 2);
}

TEST_F(CtlPrint, RefusesWhatItCannotPrint)
{
    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{QStringLiteral("w.txt")}, "sortivoctl print-winners: 文件“w.txt”：只能打印为 .pdf 文件\n"},
        {{QStringLiteral("w.pdf"), QStringLiteral("--prize"), QStringLiteral("三等奖")},
         "sortivoctl print-winners: 奖项“三等奖”没有中奖记录\n"},
        {{QStringLiteral("w.pdf"), QStringLiteral("--copies"), QStringLiteral("0")},
         "sortivoctl print-winners: 打印份数须在 1 到 10000 之间\n"},
        {{QStringLiteral("w.pdf"), QStringLiteral("--pages"), QStringLiteral("3-1")},
         "sortivoctl print-winners: 页范围“3-1”无效，请输入页号或页范围,逗号分隔. 例如：1,3,5-7\n"},
        {{QStringLiteral("w.pdf"), QStringLiteral("--pages"), QStringLiteral("99")},
         "sortivoctl print-winners: 所选的页不在报表中，没有打印任何页。\n"},
    };
    const QString target = app.filePath(QStringLiteral("w.pdf"));
    for (const auto& c : cases) {
        QStringList args = c.args;
        // Only an argument that is exactly w.pdf is replaced by the path in the fixture folder.
        // w.txt stays relative, so the expected error keeps the short name.
        args.replaceInStrings(QRegularExpression(QStringLiteral("^w\\.pdf$")), target);
        const CtlResult r = ctl(QStringList{QStringLiteral("print-winners")} + args, app.path());
        EXPECT_NE(r.status, 0) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    }
    // No case, not even one that passes the extension test, may leave the target file behind.
    EXPECT_FALSE(QFile::exists(target));
}

} // namespace
