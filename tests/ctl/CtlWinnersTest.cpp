/*
 * Tests export-winners on a folder set up the way the program writes it. There are two prizes, one
 * whose name has quotes and a colon, and three winner rows, one marked invalid and one marked
 * added. The text export is read back as GBK with CRLF line ends, and the xls export with the
 * freexl library. Wrong arguments must fail with exit code 1, an exact message and no output file.
 */
#include "ctl/Ctl.h"

#include "core/AppFolders.h"
#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "core/TaskStores.h"
#include "db/DrawDatabase.h"
#include "platform/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <freexl.h>
#include <gtest/gtest.h>

namespace {

// A task folder whose prizes and winners were written the way the program writes them.
class CtlWinnersTest : public ::testing::Test {
protected:
    QTemporaryDir app;
    QString out, err;

    void SetUp() override
    {
        ASSERT_TRUE(app.isValid());
        const AppFolders folders(app.path() + QLatin1Char('/'));
        ASSERT_TRUE(folders.createFolders());
        {
            TaskStores task(folders);
            TPrizeTable& prizes = task.prizes();
            // The second name holds double quotes and a colon. They must survive the store, the
            // SQL literal and the --prize match.
            for (const QString& name : {QStringLiteral("一等奖"), QStringLiteral("二\"等\"奖:B")}) {
                TPrize prize;
                prize.Name = name;
                prize.PrizeName = name + QStringLiteral("礼品");
                prizes.append(prize);
            }
            savePrizes(task.prizeStore(), prizes);
            Database& db = drawDatabase().connection();
            // N1 has a Users row with a memo, so its line shows 技术部. N2 is invalid and must be
            // left out. N3 is an added winner with no item and no Users row.
            db.exec(QStringLiteral(
                "INSERT INTO Users (Number, Memo, Group_ID) VALUES ('N1', '技术部', 1);"
                "INSERT INTO Winners (PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo, Invalid) VALUES "
                "(0, '一等奖', '一等奖礼品', 0, '2026-01-02 10:00:00', 'N1', 1, 0),"
                "(0, '一等奖', '一等奖礼品', 0, '2026-01-02 10:00:00', 'N2', 1, 1),"
                "(1, '二\"等\"奖:B', NULL, 1, '2026-01-02 10:05:00', 'N3', 1, 0);"));
        }
        // The shared connection is closed here so that runCtl opens the database itself.
        drawDatabase().close();
    }

    int ctl(const QStringList& args)
    {
        // Both buffers are cleared first, so each call's checks see only that call's output.
        out.clear();
        err.clear();
        QTextStream o(&out), e(&err);
        const int status = runCtl(args, app.path(), o, e);
        o.flush();
        e.flush();
        return status;
    }

    QString file(const char* name) const { return app.path() + QLatin1Char('/') + QLatin1String(name); }

    static QStringList textLines(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // Empty pieces are dropped, so a trailing CRLF adds no line.
        return Gbk::decode(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
};

TEST_F(CtlWinnersTest, TextExportByPrizeLeavesVoidWinnersOut)
{
    struct Case {
        QStringList extra;
        QStringList lines;
    };
    // Without --prize, every valid winner is listed. The added row gets (补抽) after its prize name,
    // and its item and memo fields are empty.
    const Case cases[] = {
        {{}, {"一等奖\t一等奖礼品\tN1\t技术部\t1\t2026-01-02 10:00:00",
              "二\"等\"奖:B(补抽)\t\tN3\t\t1\t2026-01-02 10:05:00"}},
        {{"--prize", "二\"等\"奖:B"}, {"二\"等\"奖:B(补抽)\t\tN3\t\t1\t2026-01-02 10:05:00"}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ctl(QStringList{"export-winners", file("w.txt")} + c.extra), 0) << err.toStdString();
        EXPECT_EQ(textLines(file("w.txt")), c.lines);
        // The summary starts with the number of lines written: 2 in the first case, 1 in the
        // second.
        EXPECT_TRUE(out.startsWith(QString::number(c.lines.size()) + QStringLiteral(" winners written to ")));
    }
}

TEST_F(CtlWinnersTest, XlsExportReadsBackWithTitles)
{
    ASSERT_EQ(ctl({"export-winners", file("w.xls")}), 0) << err.toStdString();
    const void* handle = nullptr;
    ASSERT_EQ(freexl_open(file("w.xls").toLocal8Bit().constData(), &handle), FREEXL_OK);
    ASSERT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    unsigned int rows = 0;
    unsigned short columns = 0;
    ASSERT_EQ(freexl_worksheet_dimensions(handle, &rows, &columns), FREEXL_OK);
    // Three rows: the title row plus the two valid winners. Six columns, matching the fields of
    // the text lines.
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(columns, 6u);
    FreeXL_CellValue cell;
    ASSERT_EQ(freexl_get_cell_value(handle, 0, 0, &cell), FREEXL_OK);
    EXPECT_EQ(QString::fromUtf8(cell.value.text_value), QStringLiteral("奖项名称"));
    // Row 1, column 2 is the first winner's number, after the prize name and the item.
    ASSERT_EQ(freexl_get_cell_value(handle, 1, 2, &cell), FREEXL_OK);
    EXPECT_EQ(QString::fromUtf8(cell.value.text_value), QStringLiteral("N1"));
    freexl_close(handle);
    ASSERT_EQ(ctl({"export-winners", file("w.xlsx")}), 0) << err.toStdString();
    EXPECT_GT(QFile(file("w.xlsx")).size(), 0);
}

TEST_F(CtlWinnersTest, WrongArgumentsSayWhatIsWrong)
{
    struct Case {
        QStringList args;
        const char* err;
    } cases[] = {
        {{"export-winners"}, "sortivoctl export-winners: missing FILE\n"},
        {{"export-winners", "w.csv"}, "sortivoctl export-winners: w.csv: the file must end in .xls, .xlsx or .txt\n"},
        {{"export-winners", "w.txt", "--prize", "三等奖"}, "sortivoctl export-winners: no prize named \"三等奖\"\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ctl(c.args), 1) << c.args.join(' ').toStdString();
        EXPECT_EQ(err, QString::fromUtf8(c.err));
    }
    // w.txt is the name the third case fails on after passing the extension check, and it must not
    // have been created.
    EXPECT_FALSE(QFile::exists(file("w.txt")));
}

} // namespace
