/*
 * Tests ExportTable, which pulls rows from a TableSource and writes them in the format chosen by
 * the file's suffix. A .txt or .TXT file gets GBK text with tab-separated cells, CRLF rows and no
 * title row. An .xls or .xlsx file gets a workbook with one sheet, Sheet1, headed by the source's
 * headers; these are checked by reading them back through openImportSource. Further cases cover
 * the .xls limits on text length and row count, refused suffixes, and cancelling through the
 * progress callback. A refused or cancelled export must create no file and leave an existing one
 * untouched.
 */
#include "core/FileError.h"
#include "lists/ExportTable.h"
#include "lists/ImportSource.h"
#include "platform/Gbk.h"

#include "ListsTestSupport.h"

namespace {

// Rows handed over as they are, for writing any value the export meets.
class RowsSource : public TableSource {
public:
    // Hands out the stored rows in order, one per next call; once m_next reaches the end, next
    // returns false and leaves row as it was.
    RowsSource(QStringList headers, QList<QVariantList> rows) : m_headers(std::move(headers)), m_rows(std::move(rows)) {}
    QStringList headers() const override { return m_headers; }
    bool next(QVariantList& row) override
    {
        if (m_next >= m_rows.size())
            return false;
        row = m_rows[m_next++];
        return true;
    }

private:
    QStringList m_headers;
    QList<QVariantList> m_rows;
    // Index of the row the next call to next hands out.
    qsizetype m_next = 0;
};

// Mixes text, null QVariants, an int, a double, a QDateTime and a QDate, plus text holding a tab
// and a CRLF, so each export shows how every kind of value becomes cell text.
RowsSource sample()
{
    return RowsSource({QStringLiteral("号码/姓名"), QStringLiteral("备注"), QStringLiteral("区号")},
                      {{QStringLiteral("001"), QStringLiteral("销售部"), 3},
                       {QStringLiteral("张三"), QVariant(), QVariant()},
                       {QStringLiteral("a\tb"), QStringLiteral("two\r\nlines"), 2.5},
                       {QDateTime(QDate(2024, 1, 5), QTime(13, 30)), QDate(2024, 2, 29), QVariant()}});
}

// Flattens a read-back table into one '|'-joined string per row, so a whole sheet is compared in
// one check.
QStringList cellsOf(const SourceTable& t)
{
    QStringList out;
    for (qint64 r = 0; r < t.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < t.columnCount(); ++c)
            row << t.cell(r, c);
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

TEST(ExportTable, TextIsGbkTabDelimitedWithoutTitles)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("list.TXT"));
    RowsSource source = sample();
    // Traced through the expected bytes: nulls give empty cells, 3 gives "3" and 2.5 gives "2.5".
    // A datetime is written as yyyy-MM-dd HH:mm:ss and a date as yyyy-MM-dd. In "two\r\nlines" the
    // CR and the LF each become a space, hence two spaces.
    ExportTable(file, source);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // A tab or line break inside a cell would split the row; it becomes a space.
    EXPECT_EQ(f.readAll(), Gbk::encode(QStringLiteral("001\t销售部\t3\r\n张三\t\t\r\na b\ttwo  lines\t2.5\r\n"
                                                      "2024-01-05 13:30:00\t2024-02-29\t\r\n")));
}

TEST(ExportTable, WorkbooksReadBackWithTitlesAndCells)
{
    // Unlike the text export, both workbook formats keep tabs and line breaks inside cells, as the
    // read-back compare shows.
    for (const char* suffix : {"xls", "xlsx"}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.") + QLatin1String(suffix));
        RowsSource source = sample();
        ExportTable(file, source);
        const auto workbook = openImportSource(file);
        ASSERT_EQ(workbook->tableNames(), QStringList{QStringLiteral("Sheet1")}) << suffix;
        // With the second argument true, the first sheet row comes back as column names, so data
        // row 0 is the first source row.
        const auto table = workbook->readTable(QStringLiteral("Sheet1"), true);
        EXPECT_EQ(table->columnNames(), (QStringList{QStringLiteral("号码/姓名"), QStringLiteral("备注"), QStringLiteral("区号")})) << suffix;
        EXPECT_EQ(cellsOf(*table), (QStringList{QStringLiteral("001|销售部|3"), QStringLiteral("张三||"),
                                                QStringLiteral("a\tb|two\r\nlines|2.5"),
                                                QStringLiteral("2024-01-05 13:30:00|2024-02-29|")})) << suffix;
    }
}

TEST(ExportTable, LongTextsAndManyRowsFitTheOldWorkbookFormat)
{
    // Texts longer than one record go on in continuation records; rows past the few
    // sectors of the container's first table need more of them.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("big.xls"));
    // 8,000 characters of U+4E2D go into a single cell.
    const QString longText = QString(8000, QChar(0x4E2D));
    QList<QVariantList> rows;
    rows << QVariantList{QStringLiteral("long"), longText};
    for (int i = 0; i < 40000; ++i)
        rows << QVariantList{QStringLiteral("N%1").arg(i), i};
    RowsSource source({QStringLiteral("a"), QStringLiteral("b")}, rows);
    ExportTable(file, source);
    const auto table = openImportSource(file)->readTable(QStringLiteral("Sheet1"), true);
    // One long row plus 40,000 numbered rows gives 40,001; the last row, index 40000, holds i =
    // 39999.
    ASSERT_EQ(table->rowCount(), 40001);
    EXPECT_EQ(table->cell(0, 1).size(), longText.size());
    EXPECT_TRUE(table->cell(0, 1) == longText);
    EXPECT_EQ(table->cell(40000, 0), QStringLiteral("N39999"));
    EXPECT_EQ(table->cell(40000, 1), QStringLiteral("39999"));

    // Past the format's own limit of 32,767 characters a cell is refused, not cut.
    RowsSource tooLong({QStringLiteral("a")}, {{QString(32768, QLatin1Char('x'))}});
    EXPECT_THROW(ExportTable(dir.filePath(QStringLiteral("long.xls")), tooLong), FileError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("long.xls"))));
}

TEST(ExportTable, LargeWorkbooksNeedMoreThanTheHeadersTableOfSectors)
{
    // Past about 7 MB the container's sector table no longer fits the header's list of
    // its parts and continues in sectors of its own.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.xls"));
    QList<QVariantList> rows;
    const QString filler(40, QChar(0x540D));
    for (int i = 0; i < 65535; ++i)
        rows << QVariantList{QStringLiteral("%1%2").arg(filler).arg(i), QStringLiteral("%1-%2").arg(i).arg(filler)};
    RowsSource source({QStringLiteral("a"), QStringLiteral("b")}, rows);
    ExportTable(file, source);
    // 109 header entries × 128 sector numbers per 512-byte sector × 512 bytes = 7,143,424 bytes; a
    // file larger than that needs the extra sectors.
    ASSERT_GT(QFileInfo(file).size(), 109 * 128 * 512);
    const auto table = openImportSource(file)->readTable(QStringLiteral("Sheet1"), true);
    ASSERT_EQ(table->rowCount(), 65535);
    // Samples the first, a middle and the last row.
    for (int i : {0, 30000, 65534}) {
        EXPECT_EQ(table->cell(i, 0), QStringLiteral("%1%2").arg(filler).arg(i));
        EXPECT_EQ(table->cell(i, 1), QStringLiteral("%1-%2").arg(i).arg(filler));
    }
}

TEST(ExportTable, RefusalsNameTheFileAndLeaveTheOldOneAlone)
{
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old.xls"));
    {
        QFile f(old);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    QList<QVariantList> tooMany;
    // 65,536 data rows plus the title row make 65,537 sheet rows, one more than an .xls sheet
    // holds; 65,535 fit, as the test above shows.
    for (int i = 0; i < 65536; ++i)
        tooMany << QVariantList{i};
    RowsSource rows({QStringLiteral("n")}, tooMany);
    try {
        ExportTable(old, rows);
        FAIL() << "65,536 data rows do not fit an .xls sheet";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("old.xls"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("65536"))) << e.what();
    }
    // A source that tells its size is refused before a row is read.
    struct Hinted : RowsSource {
        using RowsSource::RowsSource;
        // With no rows at all, only the hint of 70,000 can trigger this refusal.
        qint64 rowCountHint() const override { return 70000; }
    } big({QStringLiteral("n")}, {});
    EXPECT_THROW(ExportTable(old, big), FileError);
    QFile f(old);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Neither refusal touched the existing file.
    EXPECT_EQ(f.readAll(), QByteArray("previous"));

    RowsSource any = sample();
    // A .csv suffix is refused outright and leaves no file behind.
    EXPECT_THROW(ExportTable(dir.filePath(QStringLiteral("list.csv")), any), FileError);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("list.csv"))));
}

TEST(ExportTable, CancelWritesNothing)
{
    for (const char* suffix : {"xls", "xlsx", "txt"}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("list.") + QLatin1String(suffix));
        QList<QVariantList> rows;
        for (int i = 0; i < 1000; ++i)
            rows << QVariantList{i};
        RowsSource source({QStringLiteral("n")}, rows);
        qint64 seen = 0;
        // The callback gets the count of rows done and returns false to cancel. It answers false
        // first at 512, and seen staying 512 shows no further call came after the cancel.
        ExportTable(file, source, [&](qint64 done) {
            seen = done;
            return done < 512;
        });
        EXPECT_EQ(seen, 512) << suffix;
        EXPECT_FALSE(QFile::exists(file)) << suffix;
        // Hidden files are listed too, so no leftover temporary file may remain.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()) << suffix;
    }
}

} // namespace
