/*
 * Checks how winner records are read from a draw database, laid out as a printed report and sent
 * to a printer. The fixture fills a temporary database, and `lines()` turns each row that
 * `loadWinnerReportRows` returns into one "time|prize|batch|winner" string, so a whole selection
 * compares as one list. Later tests build the `Report`, print it through `PdfReportPrinter` or
 * through a stub that has no printer, and read the PDF back with `PdfProbe`. `ScriptedPrompts`
 * records every message as "Kind:text", so the expected tips are compared as plain strings.
 */
#include "PdfProbe.h"

#include "core/Settings.h"
#include "db/DrawDatabase.h"
#include "platform/Prompts.h"
#include "print/AutoPrintWinners.h"
#include "print/PrintError.h"
#include "print/ReportPrinter.h"
#include "print/WinnerReport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Lets gtest show QString values in failure messages as quoted UTF-8 text.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A draw database with winners of two prizes: 一等"奖 (prize 0, rounds 1 and 2, one
// added, one void) and 二等奖 (prize 1, round 1, rows from before item names existed).
class WinnerReportTest : public ::testing::Test {
protected:
    // The prize name with a double quote checks that quoting survives. A2 has a NULL memo, so it
    // shows without a name. X9 is not in Users, and its row is marked as added. The void row of A2
    // is still loaded. B1's NULL PrizeName stands for the rows written before item names existed.
    void SetUp() override
    {
        // The database file lives in the fixture's temporary directory, so each test starts from a
        // fresh file.
        db.open(dir.filePath(QStringLiteral("Sortidata.db")));
        Database& c = db.connection();
        c.exec(QStringLiteral(
            "INSERT INTO Users (Number, Memo, Group_ID) VALUES ('A1', '张三', 1), ('A2', NULL, 1), ('B1', '李四', 1);"
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo, Invalid) VALUES "
            "(1, '二等奖', NULL, 0, '2026-12-16 20:00:00', 'B1', 1, 0),"
            "(0, '一等\"奖', '笔记本', 0, '2026-12-16 20:01:00', 'A1', 1, 0),"
            "(0, '一等\"奖', '笔记本', 0, '2026-12-16 20:02:00', 'A2', 2, 1),"
            "(0, '一等\"奖', '', 1, '2026-12-16 20:03:00', 'X9', 2, 0);"));
    }

    // Keeps the order in which loadWinnerReportRows returns the rows, so the tests below also
    // check that ordering.
    QStringList lines(const WinnerReportSelection& selection)
    {
        QStringList out;
        for (const WinnerReportRow& r : loadWinnerReportRows(db.connection(), selection))
            out << QStringList{r.dateTime, r.prize, r.batch, r.winner}.join(QLatin1Char('|'));
        return out;
    }

    QTemporaryDir dir;
    DrawDatabase db;
};

// Mode 2 lists every prize by its position and then by time, so B1 comes last although it is the
// earliest. In these rows mode 1 keeps only the prize of the latest record, and mode 0 keeps only
// that prize's latest batch. A prize name narrows the list to that prize, and an unknown name
// gives an empty list.
TEST_F(WinnerReportTest, ModesAndPrizeChooseTheRowsVoidOnesIncluded)
{
    // An item name is added in parentheses only when PrizeName is set. An added winner gets "(补抽)"
    // after the number, and the memo follows the number after a space.
    const QString r1 = QStringLiteral("2026-12-16 20:00:00|二等奖|1|B1 李四");
    const QString r2 = QStringLiteral("2026-12-16 20:01:00|一等\"奖 (笔记本)|1|A1 张三");
    const QString r3 = QStringLiteral("2026-12-16 20:02:00|一等\"奖 (笔记本)|2|A2");
    const QString r4 = QStringLiteral("2026-12-16 20:03:00|一等\"奖|2|X9(补抽)");
    const struct {
        int mode;
        const char* prize;
        QStringList rows;
    } cases[] = {
        {2, "", {r2, r3, r4, r1}},
        {1, "", {r2, r3, r4}},
        {0, "", {r3, r4}},
        {2, "二等奖", {r1}},
        {2, "一等\"奖", {r2, r3, r4}},
        {2, "三等奖", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines({c.mode, QString::fromUtf8(c.prize)}), c.rows) << c.mode << c.prize;
}

// Z1 and Y1 share position 0 and batch 2, but Z1 is recorded under another name. Modes 0 and 1
// therefore match both the position and the name, while mode 2 still lists Z1 under its own
// recorded name.
TEST_F(WinnerReportTest, LastPrizeMeansItsPositionAndItsName)
{
    // Position 0 held 旧奖项 before the prizes were moved; its winner stays out.
    db.connection().exec(QStringLiteral(
        "INSERT INTO Winners (PrizeID, Prize, PrizeName, DateTime, Number, BatchNo) VALUES "
        "(0, '旧奖项', '', '2026-12-16 19:00:00', 'Z1', 2),"
        "(0, '一等\"奖', '', '2026-12-16 20:04:00', 'Y1', 2);"));
    for (int mode : {0, 1}) {
        const QStringList rows = lines({mode, QString()});
        // Mode 0 gives A2, X9 and Y1 from batch 2. Mode 1 adds A1 from batch 1, making 4.
        EXPECT_EQ(rows.size(), mode == 0 ? 3 : 4) << mode;
        EXPECT_FALSE(rows.join(QLatin1Char(';')).contains(QStringLiteral("Z1"))) << mode;
        EXPECT_TRUE(rows.join(QLatin1Char(';')).contains(QStringLiteral("Y1"))) << mode;
    }
    EXPECT_TRUE(lines({2, QString()}).join(QLatin1Char(';')).contains(QStringLiteral("旧奖项|2|Z1")));
}

// The six columns follow each other without gaps: each x is the previous x plus its width, e.g.
// 376+32 gives 408 for 中奖者. The serial column is 1-based, so row index 3 (B1) shows "4".
TEST_F(WinnerReportTest, ReportHasTheFixedColumns)
{
    const Report report = buildWinnerReport(loadWinnerReportRows(db.connection(), {}), QDateTime(QDate(2026, 12, 16), QTime(21, 5, 0)));
    QStringList captions;
    for (const ReportColumn& c : report.columns)
        captions << QStringLiteral("%1@%2+%3").arg(c.caption).arg(c.x).arg(c.width);
    EXPECT_EQ(captions, QStringList({QStringLiteral("序号@32+32"), QStringLiteral("中奖时间@64+116"),
                                     QStringLiteral("奖项名称@180+196"), QStringLiteral("批次@376+32"),
                                     QStringLiteral("中奖者@408+256"), QStringLiteral("备注@664+64")}));
    EXPECT_EQ(report.rows->cell(3, 0), QStringLiteral("4"));
    EXPECT_EQ(report.rows->cell(3, 4), QStringLiteral("B1 李四"));
    EXPECT_EQ(report.rows->cell(3, 5), QString());
    EXPECT_EQ(report.headerLeft, QStringLiteral("打印日期:2026-12-16 21:05:00"));
}

// Each Hash is 8 hex characters followed by 56 zeros. The fingerprint shown is the first 8
// characters of the newest round record for that prize and round. Round 2 was recorded at seq 2,
// undone at seq 3 and recorded again at seq 4, so A2 and X9 get 0badcafe. B1 gets an empty
// fingerprint because its round has no record.
TEST_F(WinnerReportTest, EachRowCarriesItsRoundsFingerprintAndTheReportPrintsIt)
{
    // Round 2 of prize 0 was undone and drawn again: its newer record counts. 二等奖's
    // round has no record (drawn with the trail off).
    db.connection().exec(QStringLiteral(
        "INSERT INTO AuditTrail (Seq, Record, Hash) VALUES "
        "(1, '{\"kind\":\"round\",\"prize\":0,\"round\":1}', '1a2b3c4d' || hex(zeroblob(28))),"
        "(2, '{\"kind\":\"round\",\"prize\":0,\"round\":2}', 'deadbeef' || hex(zeroblob(28))),"
        "(3, '{\"kind\":\"undo\",\"prize\":0,\"round\":2}', 'feedf00d' || hex(zeroblob(28))),"
        "(4, '{\"kind\":\"round\",\"prize\":0,\"round\":2}', '0badcafe' || hex(zeroblob(28)))"));
    const QList<WinnerReportRow> rows = loadWinnerReportRows(db.connection(), {});
    QStringList fingerprints;
    for (const WinnerReportRow& r : rows)
        fingerprints << r.winner + QLatin1Char('=') + r.fingerprint;
    EXPECT_EQ(fingerprints, QStringList({QStringLiteral("A1 张三=1a2b3c4d"), QStringLiteral("A2=0badcafe"),
                                         QStringLiteral("X9(补抽)=0badcafe"), QStringLiteral("B1 李四=")}));

    // When fingerprints exist, 中奖者 shrinks from 256 to 192 and a 64-wide 指纹 column fills 600 to
    // 664, so 备注 keeps its place.
    const Report report = buildWinnerReport(rows, QDateTime(QDate(2026, 12, 16), QTime(21, 5, 0)));
    QStringList captions;
    for (const ReportColumn& c : report.columns)
        captions << QStringLiteral("%1@%2+%3").arg(c.caption).arg(c.x).arg(c.width);
    EXPECT_EQ(captions, QStringList({QStringLiteral("序号@32+32"), QStringLiteral("中奖时间@64+116"),
                                     QStringLiteral("奖项名称@180+196"), QStringLiteral("批次@376+32"),
                                     QStringLiteral("中奖者@408+192"), QStringLiteral("指纹@600+64"),
                                     QStringLiteral("备注@664+64")}));
    EXPECT_EQ(report.rows->cell(0, 5), QStringLiteral("1a2b3c4d"));
    EXPECT_EQ(report.rows->cell(0, 6), QString());

    const QString file = dir.filePath(QStringLiteral("fingerprints.pdf"));
    PdfReportPrinter pdf(file);
    PrintJob job;
    // A positive result means something was printed; the stub below returns 0.
    ASSERT_GT(pdf.print(report, job), 0);
    const QString text = PdfProbe::text(file);
    for (const char* expected : {"指纹", "1a2b3c4d", "0badcafe"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The undone round's hash must not reach the printout.
    EXPECT_FALSE(text.contains(QStringLiteral("deadbeef")));
}

// Offers no printer names and no default printer, and counts print calls, so a test can prove that
// nothing was sent.
class NoPrinter final : public ReportPrinter {
public:
    QStringList printerNames() const override { return {}; }
    QString defaultPrinterName() const override { return {}; }
    int print(const Report&, const PrintJob&) override
    {
        ++jobs;
        return 0;
    }
    int jobs = 0;
};

// Mode 0 prints only the latest batch of the last prize. With 2 copies the PDF has two pages, and
// the second page again reads 第1页 because each copy is numbered on its own. A1 from batch 1 must
// be absent, and success raises no prompt.
TEST_F(WinnerReportTest, AutoPrintPrintsTheCopiesOfTheChosenWinners)
{
    TSettings s;
    s.AutoPrintMode = 0;
    s.AutoPrintCopies = 2;
    const QString file = dir.filePath(QStringLiteral("auto.pdf"));
    PdfReportPrinter pdf(file);
    ScriptedPrompts prompts;
    EXPECT_TRUE(AutoPrintWinners(db.connection(), s, pdf, prompts, nullptr, QDateTime(QDate(2026, 12, 16), QTime(21, 5))));
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join(';').toStdString();
    EXPECT_EQ(PdfProbe::pageCount(file), 2);
    const QString text = PdfProbe::text(file, 2);
    for (const char* expected : {"中奖名单", "打印日期:2026-12-16 21:05:00", "第1页", "X9(补抽)", "A2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_FALSE(text.contains(QStringLiteral("张三")));
}

// With no printer the call fails before printing and shows one tip. A PDF path whose folder does
// not exist fails while writing and reports the error with a ShowTip2.
TEST_F(WinnerReportTest, AutoPrintWithoutPrinterOrOnFailureSaysSoAndPrintsNothing)
{
    TSettings s;
    NoPrinter none;
    ScriptedPrompts prompts;
    EXPECT_FALSE(AutoPrintWinners(db.connection(), s, none, prompts, nullptr, QDateTime::currentDateTime()));
    EXPECT_EQ(none.jobs, 0);
    EXPECT_EQ(prompts.calls, QStringList({QStringLiteral("ShowTip1:系统未安装打印机！自动打印中奖名单失败。")}));

    PdfReportPrinter unwritable(dir.filePath(QStringLiteral("missing/auto.pdf")));
    ScriptedPrompts failure;
    EXPECT_FALSE(AutoPrintWinners(db.connection(), s, unwritable, failure, nullptr, QDateTime::currentDateTime()));
    ASSERT_EQ(failure.calls.size(), 1);
    EXPECT_TRUE(failure.calls[0].startsWith(QStringLiteral("ShowTip2:无法写入文件"))) << failure.calls[0].toStdString();
}

// The print command checks for a default printer with its own message before printing. In mode 1
// it prints the whole last prize on one page, so it includes 张三 from batch 1 but not 李四 from the
// other prize.
TEST_F(WinnerReportTest, PrintCommandAsksForAPrinterFirst)
{
    TSettings s;
    s.AutoPrintMode = 1;
    NoPrinter none;
    ScriptedPrompts prompts;
    EXPECT_FALSE(PrintWinnersCommand(db.connection(), s, none, prompts, nullptr, QDateTime::currentDateTime()));
    EXPECT_EQ(prompts.calls, QStringList({QStringLiteral("ShowTip1:系统没有默认打印机，请先安装打印机！")}));

    const QString file = dir.filePath(QStringLiteral("command.pdf"));
    PdfReportPrinter pdf(file);
    EXPECT_TRUE(PrintWinnersCommand(db.connection(), s, pdf, prompts, nullptr, QDateTime::currentDateTime()));
    EXPECT_EQ(PdfProbe::pageCount(file), 1);
    EXPECT_TRUE(PdfProbe::text(file).contains(QStringLiteral("张三")));
    EXPECT_FALSE(PdfProbe::text(file).contains(QStringLiteral("李四")));
}

} // namespace
