/*
 * Tests the history log: SaveHistoryLines writes each line in GBK ending in CRLF, LoadHistoryLines
 * reads them back accepting any line end, a missing file reads as empty, and a path that cannot be
 * written or read throws FileError naming it. The last test goes through shellState, whose
 * saveHistory and loadHistory use History.txt in the folder appFolders() gives.
 */
#include "core/AppFolders.h"
#include "core/FileError.h"
#include "core/SysPublic.h"

#include "platform/Gbk.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

TEST(HistoryFile, RoundTripsInGbkWithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.txt"));
    const QStringList lines = {
        QString(77, '-'),
        QStringLiteral(" 奖项名称:一等奖  批次:1  中奖人数:2  中奖时间:2024-01-02 03:04:05"),
        QString(77, '='),
        QStringLiteral(" A001"),
        QStringLiteral(" 张三(补抽)"),
        QString(),
    };
    SaveHistoryLines(lines, path);

    // Every line, the last included, gets CRLF, so the trailing empty string becomes a final blank
    // line that loads back.
    EXPECT_EQ(readBytes(path), Gbk::encode(lines.join("\r\n") + "\r\n"));
    EXPECT_TRUE(readBytes(path).contains("\xD5\xC5\xC8\xFD"));  // 张三 in GBK
    EXPECT_EQ(LoadHistoryLines(path), lines);
}

TEST(HistoryFile, ReadsAnyLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("History.txt"));
    // CR, LF and CRLF each end one line, a missing last end still closes a line, and CRLF followed
    // by CRLF gives one empty line, as in a, b, empty, c.
    const std::pair<QByteArray, QStringList> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
        {"\r\n", {""}},
        {"", {}},
    };
    for (const auto& [bytes, expected] : cases) {
        writeBytes(path, bytes);
        EXPECT_EQ(LoadHistoryLines(path), expected) << bytes.toStdString();
    }
}

TEST(HistoryFile, AMissingFileIsAnEmptyLog)
{
    QTemporaryDir dir;
    EXPECT_TRUE(LoadHistoryLines(dir.filePath(QStringLiteral("History.txt"))).isEmpty());
}

TEST(HistoryFile, AFailedSaveIsReportedAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    // A folder where the history file belongs: it can be neither replaced nor read.
    const QString path = dir.filePath(QStringLiteral("History.txt"));
    ASSERT_TRUE(QDir().mkpath(path));
    try {
        SaveHistoryLines({QStringLiteral("x")}, path);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(e.message().contains(path)) << e.what();
    }
    // Unlike a missing file, an unreadable one throws rather than loading as empty.
    EXPECT_THROW(LoadHistoryLines(path), FileError);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(HistoryFile, TheShellStateKeepsTheLogOfTheApplicationFolder)
{
    QTemporaryDir dir;
    // appFolders() and shellState() are shared across tests, so the folder is swapped in here and
    // restored, and the lines cleared, at the end.
    const AppFolders saved = appFolders();
    appFolders() = AppFolders(dir.path());

    shellState().historyLines = {QStringLiteral("一"), QStringLiteral("二")};
    shellState().saveHistory();
    shellState().historyLines.clear();
    shellState().loadHistory();
    EXPECT_EQ(shellState().historyLines, QStringList({"一", "二"}));
    EXPECT_EQ(readBytes(dir.filePath(QStringLiteral("History.txt"))), Gbk::encode("一\r\n二\r\n"));

    shellState().historyLines.clear();
    appFolders() = saved;
}
