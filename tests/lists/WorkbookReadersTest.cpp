/*
 * Exercises the spreadsheet import readers behind openImportSource and openXlsxSource. Workbooks
 * are written with libxlsxwriter, or zipped by hand from raw sheet XML, and read back as
 * SourceTable objects. cellsOf flattens a table into one string per row with cells joined by '|',
 * so a whole table compares in a single expectation. Damaged, encrypted, missing and oversized
 * inputs must raise ImportError, whose message names the file and the cause given in the case.
 */
#include "lists/CompoundFile.h"
#include "lists/ExportTable.h"
#include "lists/ImportSource.h"

#include <QtEndian>

#include "ListsTestSupport.h"

namespace {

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

// Every kind of cell a list workbook holds, through libxlsxwriter's two ways of storing
// text (shared strings, and inline strings when it streams).
void writeTypedWorkbook(const QString& fileName, bool constantMemory)
{
    lxw_workbook_options options{};
    options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* book = workbook_new_opt(QFile::encodeName(fileName).constData(), &options);
    lxw_worksheet* s = workbook_add_worksheet(book, "名单");
    lxw_format* date = workbook_add_format(book);
    format_set_num_format(date, "yyyy-mm-dd");
    lxw_format* dateTime = workbook_add_format(book);
    format_set_num_format(dateTime, "yyyy/m/d h:mm");
    lxw_format* decimals = workbook_add_format(book);
    format_set_num_format(decimals, "0.00");
    // Row 0 is the title row. Each later row carries a label in column A naming the kind of value
    // in column B, so the expected strings read as label|shown text.
    worksheet_write_string(s, 0, 0, "号码", nullptr);
    worksheet_write_string(s, 0, 1, "值", nullptr);
    worksheet_write_string(s, 1, 0, "001", nullptr);        // text keeps its zeros
    worksheet_write_number(s, 1, 1, 1.0, nullptr);          // a whole number loses ".0"
    worksheet_write_string(s, 2, 0, "decimal", nullptr);
    worksheet_write_number(s, 2, 1, 2.5, decimals);         // a number format is no date
    worksheet_write_string(s, 3, 0, "formula", nullptr);
    worksheet_write_formula_num(s, 3, 1, "=1+1", nullptr, 2); // the cached value counts
    worksheet_write_string(s, 4, 0, "text formula", nullptr);
    worksheet_write_formula_str(s, 4, 1, "=\"a\"&\"b\"", nullptr, "ab");
    worksheet_write_string(s, 5, 0, "bool", nullptr);
    worksheet_write_boolean(s, 5, 1, 1, nullptr);
    worksheet_write_string(s, 6, 0, "date", nullptr);
    // The date and the date-time differ in time part and number format. The reader must render the
    // first as 2024-01-05 and the second with seconds added, whichever format string the cell has.
    lxw_datetime d{2024, 1, 5, 0, 0, 0};
    worksheet_write_datetime(s, 6, 1, &d, date);
    worksheet_write_string(s, 7, 0, "datetime", nullptr);
    lxw_datetime dt{2024, 1, 5, 13, 30, 0};
    worksheet_write_datetime(s, 7, 1, &dt, dateTime);
    worksheet_write_string(s, 8, 0, "big", nullptr);
    worksheet_write_number(s, 8, 1, 123456789012.0, nullptr);
    worksheet_write_string(s, 9, 0, "gap", nullptr);        // B10 left empty
    worksheet_write_string(s, 10, 0, "负数", nullptr);
    worksheet_write_number(s, 10, 1, -0.125, nullptr);
    // ASSERT_EQ in a void helper only returns from the helper. A failed close is recorded, but the
    // calling test still goes on to open the file.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

TEST(WorkbookReaders, CellsOfEveryKindBecomeTheirShownText)
{
    // One string per data row. The title row becomes the column names, the empty B10 shows as
    // nothing after the bar, and the large number is printed whole, with no exponent.
    const QStringList expected = {
        QStringLiteral("001|1"), QStringLiteral("decimal|2.5"), QStringLiteral("formula|2"),
        QStringLiteral("text formula|ab"), QStringLiteral("bool|TRUE"), QStringLiteral("date|2024-01-05"),
        QStringLiteral("datetime|2024-01-05 13:30:00"), QStringLiteral("big|123456789012"),
        QStringLiteral("gap|"), QStringLiteral("负数|-0.125")};
    // Each pass has its own temporary directory, removed when dir goes out of scope at the end of
    // that pass.
    for (bool streaming : {false, true}) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("typed.xlsx"));
        writeTypedWorkbook(file, streaming);
        const auto source = openImportSource(file);
        EXPECT_TRUE(source->isSpreadsheet());
        const auto table = source->readTable(QStringLiteral("名单"), true);
        EXPECT_EQ(table->columnNames(), (QStringList{QStringLiteral("号码"), QStringLiteral("值")}));
        EXPECT_EQ(cellsOf(*table), expected) << (streaming ? "inline strings" : "shared strings");
        // Data row 0 comes right after the title, so its 1-based sheet row is 2.
        EXPECT_EQ(table->sourceRowNumber(0), 2);
    }
}

TEST(WorkbookReaders, OnlyWorksheetsAreListedAndTheFirstWithDataIsChosen)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("sheets.xlsx"));
    lxw_workbook* book = workbook_new(QFile::encodeName(file).constData());
    workbook_add_worksheet(book, "空表");
    lxw_worksheet* data = workbook_add_worksheet(book, "my_data");
    worksheet_write_string(data, 0, 0, "号码", nullptr);
    worksheet_write_string(data, 1, 0, "A1", nullptr);
    worksheet_write_string(data, 2, 0, "A2", nullptr);
    // The autofilter, the print titles and the defined name each add a workbook-level name
    // pointing at my_data. The tableNames check shows none of them is listed as a table.
    worksheet_autofilter(data, 0, 0, 2, 0);                 // a filter range name
    worksheet_repeat_rows(data, 0, 0);                       // a print-titles name
    workbook_define_name(book, "Named", "=my_data!$A$1:$A$3");
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);

    const auto source = openImportSource(file);
    EXPECT_EQ(source->tableNames(), (QStringList{QStringLiteral("空表"), QStringLiteral("my_data")}));
    // The first sheet has no cells, so index 1 is chosen. The empty sheet still reads as a table
    // with no rows and no columns rather than failing.
    EXPECT_EQ(firstSheetWithData(*source, true), 1);
    const auto empty = source->readTable(QStringLiteral("空表"), true);
    EXPECT_EQ(empty->rowCount(), 0);
    EXPECT_EQ(empty->columnCount(), 0);
    // Without a title row the columns are F1, F2, ... and the first row is data.
    const auto untitled = source->readTable(QStringLiteral("my_data"), false);
    EXPECT_EQ(untitled->columnNames(), QStringList{QStringLiteral("F1")});
    EXPECT_EQ(cellsOf(*untitled), (QStringList{QStringLiteral("号码"), QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST(WorkbookReaders, HugeCellsAndSparseRowsReadWhole)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("huge.xlsx"));
    // A one-megabyte cell checks that text is read whole. Its length also becomes the width
    // reported for column A.
    const QByteArray megabyte(1 << 20, 'x');
    // Row 1 has no B cell and row 2 is absent. So the titles are A and C, B falls back to F2, and
    // the missing row reads as an empty data row. The last row has no r attributes and is taken as
    // the next row, row 4. Its two rich-text runs are joined, and the rPh text is left out.
    writeZip(file, handmadeWorkbook(
        R"(<row r="1"><c r="A1" t="inlineStr"><is><t>号码</t></is></c><c r="C1" t="inlineStr"><is><t>区号</t></is></c></row>)"
        R"(<row r="3"><c r="A3" t="inlineStr"><is><t>)" + megabyte + R"(</t></is></c><c r="C3"><v>7</v></c></row>)"
        R"(<row><c t="inlineStr"><is><r><t>run </t></r><r><t>two</t></r><rPh><t>ignored</t></rPh></is></c></row>)"));
    const auto table = openImportSource(file)->readTable(QStringLiteral("S"), true);
    EXPECT_EQ(table->columnNames(), (QStringList{QStringLiteral("号码"), QStringLiteral("F2"), QStringLiteral("区号")}));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->cell(0, 0), QString());                 // row 2 is empty
    EXPECT_EQ(table->cell(1, 0).size(), megabyte.size());
    EXPECT_EQ(table->cell(1, 2), QStringLiteral("7"));
    EXPECT_EQ(table->cell(2, 0), QStringLiteral("run two"));
    EXPECT_EQ(table->widths()[0], QString::number(megabyte.size()));
    // No row has a B cell, so the width of that column is an empty string rather than a number.
    EXPECT_EQ(table->widths()[1], QString());
}

// The start of an .xls workbook whose password record says the rest is encrypted.
QByteArray passwordProtectedXls()
{
    // Each record is a little-endian 16-bit type and a 16-bit length, then its data. The length is
    // narrowed to 16 bits, which the short records here fit.
    auto record = [](QByteArray& out, quint16 type, const QByteArray& data) {
        char head[4];
        qToLittleEndian(type, head);
        qToLittleEndian(quint16(data.size()), head + 2);
        out.append(head, 4);
        out += data;
    };
    // Only the first two words of the BOF body are set; the other twelve bytes stay zero.
    QByteArray bof(16, '\0');
    qToLittleEndian(quint16(0x0600), bof.data());
    qToLittleEndian(quint16(0x0005), bof.data() + 2);
    QByteArray filePass(54, '\x11');  // RC4 encryption header: type 1, version 1.1
    qToLittleEndian(quint16(1), filePass.data());
    qToLittleEndian(quint16(1), filePass.data() + 2);
    qToLittleEndian(quint16(1), filePass.data() + 4);
    QByteArray stream;
    // The stream is BOF, the password record, then a 0x000A record with no data. It is stored in a
    // compound file as a stream named Workbook.
    record(stream, 0x0809, bof);
    record(stream, 0x002F, filePass);
    record(stream, 0x000A, {});
    return compoundFileWithStream(QStringLiteral("Workbook"), stream);
}

TEST(WorkbookReaders, BadWorkbooksAreRefusedWithTheirCause)
{
    QTemporaryDir dir;
    // A good workbook to damage.
    const QString good = dir.filePath(QStringLiteral("good.xlsx"));
    writeWorkbook(good, {{QStringLiteral("S"), {{QStringLiteral("a")}, {QStringLiteral("b")}}}});
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray goodBytes = g.readAll();
    // Every seventh byte from offset 100 up to the middle is XORed with 0x5A. This damages the
    // body while the first 100 bytes stay as written.
    QByteArray flipped = goodBytes;
    for (qsizetype i = 100; i < flipped.size() / 2; i += 7)
        flipped[i] = char(flipped[i] ^ 0x5A);

    // The same compound-document header plus zeros appears as protected.xlsx and as hollow.xls,
    // with different expected causes. The reader must therefore go by the extension as well as the
    // bytes.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* cause;
    } cases[] = {
        {"truncated.xlsx", goodBytes.left(goodBytes.size() / 2), "已损坏"},
        {"flipped.xlsx", flipped, "已损坏"},
        {"text.xlsx", "just some text, not a workbook", "已损坏"},
        {"empty.xlsx", QByteArray(), "已损坏"},
        // An encrypted workbook is a compound document holding the encrypted package.
        {"protected.xlsx", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), "密码"},
        {"protected.xls", passwordProtectedXls(), "密码"},
        {"hollow.xls", QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0'), "已损坏"},
        {"text.xls", "not a workbook", "已损坏"},
        {"text.mdb", "not a database", "已损坏"},
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(QLatin1String(c.name));
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.bytes);
        f.close();
        // Every table is read as part of the attempt, because damage may only show when a sheet is
        // read, not when the source opens. Reaching ADD_FAILURE means nothing threw.
        try {
            const auto source = openImportSource(file);
            for (const QString& sheet : source->tableNames())
                source->readTable(sheet, true);
            ADD_FAILURE() << c.name << " was read";
        } catch (const ImportError& e) {
            // The message must hold both the file name and the case's cause text.
            EXPECT_TRUE(e.message().contains(QLatin1String(c.name))) << e.what();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.cause))) << c.name << ": " << e.what();
        }
    }
    // These files are never written, so opening them must throw for each of the three extensions.
    EXPECT_THROW(openImportSource(dir.filePath(QStringLiteral("missing.xls"))), ImportError);
    EXPECT_THROW(openImportSource(dir.filePath(QStringLiteral("missing.mdb"))), ImportError);
    EXPECT_THROW(openImportSource(dir.filePath(QStringLiteral("list.csv"))), ImportError);
}

TEST(WorkbookReaders, AZipBombIsRefusedPastTheBudget)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("bomb.xlsx"));
    // 16 MB of one repeated row packs into a few dozen kilobytes.
    QByteArray rows;
    // The loop stops once the size reaches 16 MB. It therefore appends the smallest whole number
    // of rows that reaches that size.
    const QByteArray row = R"(<row><c t="inlineStr"><is><t>aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa</t></is></c></row>)";
    rows.reserve(16 << 20);
    while (rows.size() < (16 << 20))
        rows += row;
    writeZip(file, handmadeWorkbook(rows));
    // The packed file stays under 1 MB, so the refusal below comes from the unpacked size and not
    // from the file size.
    EXPECT_LT(QFileInfo(file).size(), 1 << 20);
    // The second argument is a byte budget. 4 MB is below the 16 MB the sheet holds, so reading it
    // must throw rather than unpack it.
    const auto source = openXlsxSource(file, 4 << 20);
    try {
        source->readTable(QStringLiteral("S"), true);
        ADD_FAILURE() << "the bomb was unpacked";
    } catch (const ImportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("拒绝导入"))) << e.what();
    }
    // Within the budget the same workbook reads.
    EXPECT_EQ(openXlsxSource(file, 32 << 20)->readTable(QStringLiteral("S"), false)->rowCount(),
              (16 << 20) / row.size() + 1);
}

} // namespace
