/*
 * Tests sortivoctl's list commands on a temporary application folder: importing workbooks and text
 * files, listing lists, export-list, the duplicate rules and error reporting. Folder writes a
 * three-row workbook through ExportTable from a Rows source, and run passes the folder's path to
 * ctl. Each error case must exit non-zero with exactly one line on stderr and nothing on stdout,
 * and the failed imports must leave the lists unchanged. The last test runs the built executable
 * to check that the same import works as a separate process.
 */
#include "CtlTestSupport.h"

#include "lists/ExportTable.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Prints a QString as quoted text in gtest failure messages.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// A TableSource over fixed rows; next hands out one row per call and returns false once m_next
// passes the end, so the rows can be read only once.
class Rows : public TableSource {
public:
    Rows(QStringList headers, QList<QVariantList> rows) : m_headers(std::move(headers)), m_rows(std::move(rows)) {}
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
    qsizetype m_next = 0;
};

// An application folder and a workbook of three participants in it (written through
// libxlsxwriter by the export).
struct Folder {
    QTemporaryDir app;
    // Initialised after app because members initialise in declaration order; filePath needs the
    // temporary folder to exist.
    QString workbook = app.filePath(QStringLiteral("名单.xlsx"));
    Folder()
    {
        // 003's null zone checks that an empty zone cell is accepted.
        Rows rows({QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("区号")},
                  {{QStringLiteral("001"), QStringLiteral("张三"), 1},
                   {QStringLiteral("002"), QStringLiteral("李四"), 2},
                   {QStringLiteral("003"), QStringLiteral("王五"), QVariant()}});
        ExportTable(workbook, rows);
    }
    CtlResult run(QStringList args) { return ctl(args, app.path()); }
};

TEST(CtlLists, ImportCreatesTheListAndPrintsTheReport)
{
    Folder f;
    const CtlResult r = f.run({QStringLiteral("import"), f.workbook, QStringLiteral("--list"), QStringLiteral("员工"),
                               QStringLiteral("--columns"), QStringLiteral("2,1"), QStringLiteral("--separator"), QStringLiteral("/")});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("数据导入完成！本次导入3条记录。\n"));
    // Each line gives the list number, name and record count; the default list stays empty because
    // the import went to 员工.
    EXPECT_EQ(f.run({QStringLiteral("lists")}).out, QStringLiteral("1\t默认名单\t0\n2\t员工\t3\n"));
    // Checked columns join in sheet order; the zone column fills the zone.
    const QString txt = f.app.filePath(QStringLiteral("out.txt"));
    EXPECT_EQ(f.run({QStringLiteral("export-list"), txt, QStringLiteral("--list"), QStringLiteral("员工")}).out,
              QStringLiteral("数据导出成功！\n"));
    QFile out(txt);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // Each line holds the joined fields, two tabs, then the zone, ending in CRLF; 003's null zone
    // leaves the last field empty.
    EXPECT_EQ(out.readAll(), QByteArray("001/\xd5\xc5\xc8\xfd\t\t1\r\n002/\xc0\xee\xcb\xc4\t\t2\r\n003/\xcd\xf5\xce\xe5\t\t\r\n"));
}

TEST(CtlLists, DuplicateRules)
{
    const struct {
        const char* rule;
        int status;
        const char* out;
        const char* errContains;
        const char* lists;
    } cases[] = {
        {"skip", 0, "数据导入完成！本次导入0条记录，去除3条重复记录。\n", "", "1\t默认名单\t3\n"},
        {"mark", 0, "数据导入完成！本次导入3条记录(其中重复记录3条)。\n", "", "1\t默认名单\t6\n"},
        {"stop", 1, "", "第2行：“001”记录重复，导入已停止", "1\t默认名单\t3\n"},
    };
    // Each case first imports the workbook into the default list, then imports it again under the
    // rule: skip adds nothing, mark adds all three flagged, and stop fails at the first data row,
    // leaving three records.
    for (const auto& c : cases) {
        Folder f;
        ASSERT_EQ(f.run({QStringLiteral("import"), f.workbook}).status, 0);
        const CtlResult r = f.run({QStringLiteral("import"), f.workbook, QStringLiteral("--duplicates"), QLatin1String(c.rule)});
        EXPECT_EQ(r.status, c.status) << c.rule;
        EXPECT_EQ(r.out, QString::fromUtf8(c.out)) << c.rule;
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.errContains))) << c.rule << ": " << r.err.toStdString();
        // Only the failing rule writes to stderr, and then exactly one line.
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), c.status ? 1 : 0) << c.rule;
        EXPECT_EQ(f.run({QStringLiteral("lists")}).out, QString::fromUtf8(c.lists)) << c.rule;
    }
}

TEST(CtlLists, ErrorsAreOneLineAndChangeNothing)
{
    Folder f;
    // The second row's zone is not an integer; the message counts the header, so it is reported as
    // row 3.
    Rows badZone({QStringLiteral("号码"), QStringLiteral("区号")},
                 {{QStringLiteral("a"), 1}, {QStringLiteral("b"), QStringLiteral("north")}});
    const QString bad = f.app.filePath(QStringLiteral("bad.xls"));
    ExportTable(bad, badZone);
    // A text list file, used to check that --sheet is refused for anything but a workbook.
    QFile text(f.app.filePath(QStringLiteral("list.txt")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("a\r\n");
    text.close();

    const struct {
        QStringList args;
        const char* err;
    } cases[] = {
        {{QStringLiteral("import"), bad, QStringLiteral("--list"), QStringLiteral("新")},
         "bad.xls”工作表“Sheet1”第3行：区号“north”不是整数"},
        {{QStringLiteral("import"), f.workbook, QStringLiteral("--sheet"), QStringLiteral("无此表")}, "没有工作表“无此表”"},
        {{QStringLiteral("import"), f.workbook, QStringLiteral("--columns"), QStringLiteral("4")}, "没有第4列"},
        {{QStringLiteral("import"), f.workbook, QStringLiteral("--columns"), QStringLiteral("0")}, "--columns takes"},
        {{QStringLiteral("import"), f.workbook, QStringLiteral("--duplicates"), QStringLiteral("ask")}, "--duplicates takes"},
        {{QStringLiteral("import"), text.fileName(), QStringLiteral("--sheet"), QStringLiteral("x")}, "--sheet applies to workbooks"},
        {{QStringLiteral("import"), f.app.filePath(QStringLiteral("missing.xlsx"))}, "missing.xlsx"},
        {{QStringLiteral("import")}, "missing FILE"},
        {{QStringLiteral("export-list"), f.app.filePath(QStringLiteral("x.pdf"))}, "只能导出为"},
        {{QStringLiteral("export-list"), f.app.filePath(QStringLiteral("x.txt")), QStringLiteral("--list"), QStringLiteral("无")}, "没有名单“无”"},
    };
    for (const auto& c : cases) {
        const CtlResult r = f.run(c.args);
        EXPECT_NE(r.status, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.err))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
    // The failed import made no list and imported nothing.
    EXPECT_EQ(f.run({QStringLiteral("lists")}).out, QStringLiteral("1\t默认名单\t0\n"));
}

TEST(CtlLists, ExportedListsImportAgain)
{
    for (const char* suffix : {"xls", "xlsx"}) {
        Folder f;
        ASSERT_EQ(f.run({QStringLiteral("import"), f.workbook}).status, 0);
        const QString file = f.app.filePath(QStringLiteral("back.") + QLatin1String(suffix));
        ASSERT_EQ(f.run({QStringLiteral("export-list"), file}).status, 0);
        // Importing into a new list with mark reports all three as duplicates, so duplicates are
        // matched against records already in other lists.
        const CtlResult r = f.run({QStringLiteral("import"), file, QStringLiteral("--list"), QStringLiteral("copy"),
                                   QStringLiteral("--duplicates"), QStringLiteral("mark")});
        EXPECT_EQ(r.out, QStringLiteral("数据导入完成！本次导入3条记录(其中重复记录3条)。\n")) << suffix;
    }
}

TEST(CtlLists, StagedExecutableImports)
{
    Folder f;
    QProcess process;
    // SORTIVOCTL_EXE is a macro naming the built executable; running it as its own process covers
    // argument parsing and stdout output outside the test.
    process.start(QStringLiteral(SORTIVOCTL_EXE), {QStringLiteral("--app"), f.app.path(), QStringLiteral("import"), f.workbook});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("数据导入完成！本次导入3条记录。\n"));
}

} // namespace
