// Recording a round: round numbers, the stored columns, all-or-nothing inserts and
// the draw log.

#include "DrawTestSupport.h"

#include "draw/WinnerRecorder.h"
#include "platform/Gbk.h"

#include <QDir>

// Each test builds fresh recorders over the fixture's database and the shared `lines` list, so the
// in-memory draw log carries over between recorder() calls within one test.
class WinnerRecorderTest : public DrawFixture {
protected:
    // This is the in-memory draw log handed to every recorder. A round writes three lines plus one
    // per winner: two winners give 5 lines, eleven give 14.
    QStringList lines;

    // An empty historyFile falls back to the fixture's history file; a test passes another path to
    // aim the log at a place that cannot be written.
    WinnerRecorder recorder(const QString& historyFile = {})
    {
        return WinnerRecorder(db(), lines, historyFile.isEmpty() ? appFolders().historyFile() : historyFile, clock);
    }

    // Names are derived from the prize: prize 3 gives prize name 奖3 and item name 品3.
    static RoundRecord round(int prize, const QStringList& numbers, bool added = false)
    {
        return {prize, QStringLiteral("奖%1").arg(prize), QStringLiteral("品%1").arg(prize), added, numbers};
    }

    // Produces `count` distinct numbers; numbers(3), for example, is N0, N1, N2.
    static QStringList numbers(int count, const QString& prefix = QStringLiteral("N"))
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << prefix + QString::number(i);
        return list;
    }
};

TEST_F(WinnerRecorderTest, RoundNumbersCountVoidWinnersAndComeBackAfterAnUndo)
{
    EXPECT_EQ(recorder().record(round(0, {"a"})).batchNo, 1);
    // A void winner still counts, so the next round of prize 0 gets 2.
    db().exec(QStringLiteral("UPDATE Winners SET Invalid = 1"));
    EXPECT_EQ(recorder().record(round(0, {"b"})).batchNo, 2);
    EXPECT_EQ(recorder().record(round(1, {"c"})).batchNo, 1) << "each prize counts its own rounds";
    // Deleting round 2 outright, as an undo would, lets the next round reuse 2. The number
    // therefore follows the rows still stored.
    db().exec(QStringLiteral("DELETE FROM Winners WHERE PrizeID = 0 AND BatchNo = 2"));
    EXPECT_EQ(recorder().record(round(0, {"d"})).batchNo, 2);
    // When every BatchNo is NULL, numbering starts again at 1.
    db().exec(QStringLiteral("UPDATE Winners SET BatchNo = NULL"));
    EXPECT_EQ(WinnerRecorder::nextBatchNo(db(), 0), 1) << "rows from before round numbers existed";
}

TEST_F(WinnerRecorderTest, EveryColumnStoredUnchangedForSmallAndLargeRounds)
{
    // The two counts cover the small and large cases named in the test. Each pass clears Winners
    // first, so the row count is exact.
    for (int count : {99, 100}) {
        SCOPED_TRACE(count);
        db().exec(QStringLiteral("DELETE FROM Winners"));
        QStringList list = numbers(count);
        // Quotes, commas and colons in the number and the names must come back verbatim, neither
        // escaped nor split.
        list[0] = QStringLiteral("引\"号,'单\"");
        const RoundRecord r{2, QStringLiteral("一\"等\":奖"), QStringLiteral("物:品\""), true, list};
        recorder().record(r);
        const std::vector<WinnerRow> rows = winners();
        ASSERT_EQ(static_cast<int>(rows.size()), count);
        for (int i = 0; i < count; ++i) {
            // Every row carries the same prize, names and added flag, the fixture clock's time,
            // and round 1; only the number differs, and rows come back in insertion order.
            const WinnerRow expected{2, r.prizeName, r.itemName, true, QStringLiteral("2024-01-02 10:00:00"),
                                     list[i], 1, false};
            EXPECT_EQ(rows[i], expected);
        }
    }
}

TEST_F(WinnerRecorderTest, ARefusedInsertKeepsNoRowOfTheRoundAndNoLogBlock)
{
    recorder().record(round(0, {"a", "b"}));
    const QStringList linesBefore = lines;
    const QByteArray fileBefore = historyBytes();
    // The trigger aborts the insert at N50, the 51st number, so a partial write would leave 50
    // rows of the new round. The checks below show none stayed and that neither the log list nor
    // the file changed.
    db().exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Winners WHEN NEW.Number = 'N50' "
                             "BEGIN SELECT RAISE(ABORT, 'database is locked'); END"));
    EXPECT_THROW(recorder().record(round(0, numbers(100))), DbError);
    EXPECT_EQ(winners().size(), 2u);
    EXPECT_EQ(lines, linesBefore);
    EXPECT_EQ(historyBytes(), fileBefore);

    db().exec(QStringLiteral("DROP TRIGGER refuse"));
    // Once the trigger is gone the same round gets number 2, so the refused round used up no
    // number.
    EXPECT_EQ(recorder().record(round(0, numbers(100))).batchNo, 2);
    EXPECT_EQ(winners().size(), 102u);
}

TEST_F(WinnerRecorderTest, LogIsGbkWithCrLfAndCappedToTheNewestLines)
{
    // 1990 old lines plus the 14 this round writes make 2004. Capping at 1999 drops the 5 oldest,
    // leaving 旧5 first.
    for (int i = 0; i < 1990; ++i)
        lines << QStringLiteral("旧%1").arg(i);
    recorder().record(round(0, numbers(11, QStringLiteral("号"))));   // 2004 lines
    ASSERT_EQ(lines.size(), 1999);
    EXPECT_EQ(lines.first(), QStringLiteral("旧5"));
    EXPECT_EQ(lines.last(), QStringLiteral(" 号10"));

    QByteArray expected;
    // The file holds the whole list, with each line GBK-encoded and ended by CR LF, including the
    // last.
    for (const QString& line : lines)
        expected += Gbk::encode(line) + "\r\n";
    EXPECT_EQ(historyBytes(), expected);
    EXPECT_TRUE(historyBytes().contains(Gbk::encode(QStringLiteral(" 奖项名称:奖0  批次:1  中奖人数:11  中奖时间:2024-01-02 10:00:00\r\n"))));
}

TEST_F(WinnerRecorderTest, ALogThatCannotBeWrittenKeepsTheRowsAndTheBlockInMemory)
{
    // A folder sitting at the history path makes the file write fail, while the database insert
    // still succeeds.
    const QString blocked = dir.filePath(QStringLiteral("History.txt-is-a-folder"));
    ASSERT_TRUE(QDir().mkpath(blocked));
    const WinnerRecorder::Result result = recorder(blocked).record(round(0, {"a", "b"}));
    ASSERT_TRUE(result.historyError.has_value());
    EXPECT_TRUE(result.historyError->contains(QStringLiteral("History.txt-is-a-folder")));
    EXPECT_EQ(winners().size(), 2u);
    // The round's five lines stay in the list even though the file could not be written.
    EXPECT_EQ(lines.size(), 5);
}
