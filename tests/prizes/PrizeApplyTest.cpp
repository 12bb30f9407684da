/*
 * Checks that applying an edited prize table keeps the prize list, the prize file and the winner
 * records in step, and also checks the prize picture file helpers. The fixture draws one round of
 * prize A and one of C and stores their winner numbers for later comparison. Each test edits the
 * rows from `rowsOfTable` and passes them to `applyPrizeRows` with a `target` that bundles the
 * prize list, the ini store, the database, the designation index and the prompts. The tests expect
 * either every change applied or none: a refusal returns false, and a write failure throws, in
 * both cases leaving winners, the table and the file untouched.
 */
#include "../draw/DrawTestSupport.h"

#include "core/FileError.h"
#include "core/IniError.h"
#include "prizes/PrizeApply.h"
#include "prizes/PrizePictures.h"

namespace {

// A task of three prizes over a real database and prize file; A and C have winners.
class PrizeApplyTest : public DrawFixture {
protected:
    // Every prize has a total of 2 and 2 per draw, so one round draws both winners. resetToReady
    // is needed before another prize can be selected.
    void SetUp() override
    {
        DrawFixture::SetUp();
        addUsers(30);
        addPrize(QStringLiteral("A"), 2, 2);
        addPrize(QStringLiteral("B"), 2, 2);
        addPrize(QStringLiteral("C"), 2, 2);
        savePrizeFile();
        ASSERT_TRUE(engine().openTask());
        engine().selectPrize(0);
        drawRound();                       // A
        engine().resetToReady();
        engine().selectPrize(2);
        drawRound();                       // C
        ASSERT_EQ(winnerNumbers(0, 0).size(), 2);
        ASSERT_EQ(winnerNumbers(0, 2).size(), 2);
        winnersOfA = winnerNumbers(0, 0);
        winnersOfC = winnerNumbers(0, 2);
    }

    // The store is a parameter, so a test can pass in one that cannot be written.
    PrizeTableTarget target(TIniFileEx& store)
    {
        return {prizes, store, db(), shell.designationIndex, prompts};
    }

    QStringList namesOnDisk()
    {
        QStringList names;
        for (const TPrize& p : prizesOnDisk())
            names << p.Name;
        return names;
    }

    // Matches on the prize name stored in each winner record and reports "prizeId:number", so a
    // rename shows whether the records took the new name.
    QStringList winnersOf(const QString& prize)
    {
        QStringList numbers;
        for (const WinnerRow& r : winners())
            if (r.prize == prize)
                numbers << QStringLiteral("%1:%2").arg(r.prizeId).arg(r.number);
        return numbers;
    }

    QStringList winnersOfA, winnersOfC;
};

// After the move C stands at position 0, so its winners move there and A's move to position 1,
// while position 2 (B) has none. The new name is stored trimmed and is written into A's winner
// records. Accumul follows each prize to its new position.
TEST_F(PrizeApplyTest, MovedAndRenamedPrizesKeepTheirWinners)
{
    PrizeRows rows = rowsOfTable(prizes);
    moveRow(rows, 2, 0);                                  // C A B
    rows[1].prize.Name = QStringLiteral("A+ ");           // renamed, blank trimmed
    ASSERT_TRUE(applyPrizeRows(rows, target(*prizeStore)));
    EXPECT_TRUE(prompts.calls.isEmpty()) << prompts.calls.join('|').toStdString();

    EXPECT_EQ(namesOnDisk(), (QStringList{QStringLiteral("C"), QStringLiteral("A+"), QStringLiteral("B")}));
    EXPECT_EQ(winnerNumbers(0, 0), winnersOfC);
    EXPECT_EQ(winnerNumbers(0, 1), winnersOfA);
    EXPECT_TRUE(winnerNumbers(0, 2).isEmpty());
    EXPECT_EQ(winnersOf(QStringLiteral("A+")).size(), 2);
    EXPECT_TRUE(winnersOf(QStringLiteral("A")).isEmpty());
    EXPECT_EQ(prizes[0].Accumul, 2);
    EXPECT_EQ(prizes[2].Accumul, 0);
}

// The file is read byte for byte before the attempt, so the refusal can be shown to leave the
// prize file unchanged.
TEST_F(PrizeApplyTest, DeletingAPrizeWithWinnersIsRefusedAndChangesNothing)
{
    const QByteArray fileBefore = [&] {
        QFile f(appFolders().prizesFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    PrizeRows rows = rowsOfTable(prizes);
    rows.removeAt(0);
    EXPECT_FALSE(applyPrizeRows(rows, target(*prizeStore)));
    EXPECT_EQ(prompts.calls, QStringList{QStringLiteral("InfoBox:奖项\"A\"已有中奖记录，不能删除！")});
    EXPECT_EQ(prizes.size(), 3);
    EXPECT_EQ(winnerNumbers(0, 0), winnersOfA);
    QFile after(appFolders().prizesFile());
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), fileBefore);

    // A prize without winners goes, and its section with it.
    prompts.calls.clear();
    // B has no winners, so it can be removed, and C's winners move from position 2 to 1.
    rows = rowsOfTable(prizes);
    rows.removeAt(1);
    EXPECT_TRUE(applyPrizeRows(rows, target(*prizeStore)));
    EXPECT_EQ(namesOnDisk(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
    EXPECT_EQ(winnerNumbers(0, 1), winnersOfC);
}

// After the move the rows read C (P011, P012), A (P010, P011), B (p010). Each repeat is reported
// when its second occurrence is met, in that occurrence's spelling, and the case of the number is
// ignored. That gives P011 first and then p010.
TEST_F(PrizeApplyTest, RepeatedDesignationsAreReportedAndNothingIsApplied)
{
    PrizeRows rows = rowsOfTable(prizes);
    rows[0].prize.DefaultList = {QStringLiteral("P010=1"), QStringLiteral("P011=1")};
    rows[1].prize.DefaultList = {QStringLiteral("p010=1")};
    rows[2].prize.DefaultList = {QStringLiteral("P011=1"), QStringLiteral("P012=1")};
    moveRow(rows, 2, 0);
    EXPECT_FALSE(applyPrizeRows(rows, target(*prizeStore)));
    EXPECT_EQ(prompts.calls, (QStringList{QStringLiteral("InfoBox:内定中奖者\"P011\"重复定义，请核对！"),
                                          QStringLiteral("InfoBox:内定中奖者\"p010\"重复定义，请核对！")}));
    EXPECT_TRUE(prizes[0].DefaultList.isEmpty());
    EXPECT_EQ(namesOnDisk(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(winnerNumbers(0, 2), winnersOfC);

    rows[0].prize.DefaultList = {QStringLiteral("P012=1")};
    rows[1].prize.DefaultList = {QStringLiteral("P011=1")};
    // After the edit every number appears once. The index keeps the row order and each spelling as
    // entered, and B keeps "p010=1" on disk.
    ASSERT_TRUE(applyPrizeRows(rows, target(*prizeStore)));
    EXPECT_EQ(shell.designationIndex,
              (QStringList{QStringLiteral("P012=1"), QStringLiteral("P011=1"), QStringLiteral("p010=1")}));
    EXPECT_EQ(prizesOnDisk()[2].DefaultList, QStringList{QStringLiteral("p010=1")});
}

// The store's folder does not exist, so writing throws IniError. The winners have not moved, the
// table still has A first and the store holds no sections.
TEST_F(PrizeApplyTest, AFileThatCannotBeWrittenLeavesWinnersAndTableAsTheyWere)
{
    TIniFileEx unwritable(dir.path() + QStringLiteral("/missing/folder/prizes.cfg"));
    savePrizes(*prizeStore, prizes);
    PrizeRows rows = rowsOfTable(prizes);
    moveRow(rows, 2, 0);
    EXPECT_THROW(applyPrizeRows(rows, target(unwritable)), IniError);
    EXPECT_EQ(winnerNumbers(0, 2), winnersOfC);
    EXPECT_EQ(winnerNumbers(0, 0), winnersOfA);
    EXPECT_EQ(prizes[0].Name, QStringLiteral("A"));
    EXPECT_TRUE(unwritable.sections().isEmpty());
}

// An appended prize goes after the last row, and its name is trimmed as with edited rows.
TEST_F(PrizeApplyTest, TemporaryPrizeIsAppendedAndWritten)
{
    TPrize extra;
    extra.Name = QStringLiteral(" 加奖 ");
    extra.Total = 1;
    extra.EachDraw = 1;
    appendPrize(extra, target(*prizeStore));
    EXPECT_EQ(namesOnDisk(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                          QStringLiteral("加奖")}));
}

// Copying from outside replaces a file of the same name inside the folder and returns only the
// bare file name. Renaming refuses a path or a name that is already taken, and deleting refuses a
// path or a missing file; each refusal throws FileError. The file outside the folder is never
// touched.
TEST(PrizePictures, CopyRenameAndDeleteStayInsideThePrizeFolder)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/Prize/");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    write(dir.path() + QStringLiteral("/car.png"), "outside");
    write(folder + QStringLiteral("car.png"), "old");
    write(folder + QStringLiteral("tv.png"), "tv");

    EXPECT_EQ(copyPrizePicture(dir.path() + QStringLiteral("/car.png"), folder), QStringLiteral("car.png"));
    EXPECT_EQ(read(folder + QStringLiteral("car.png")), "outside");
    // Picking the folder's own file copies nothing and keeps it whole.
    EXPECT_EQ(copyPrizePicture(folder + QStringLiteral("tv.png"), folder), QStringLiteral("tv.png"));
    EXPECT_EQ(read(folder + QStringLiteral("tv.png")), "tv");

    renamePrizePicture(QStringLiteral("tv.png"), QStringLiteral("电视.png"), folder);
    EXPECT_EQ(read(folder + QStringLiteral("电视.png")), "tv");
    EXPECT_THROW(renamePrizePicture(QStringLiteral("电视.png"), QStringLiteral("../tv.png"), folder), FileError);
    EXPECT_THROW(renamePrizePicture(QStringLiteral("电视.png"), QStringLiteral("car.png"), folder), FileError);
    EXPECT_THROW(deletePrizePicture(QStringLiteral("../car.png"), folder), FileError);
    EXPECT_EQ(read(dir.path() + QStringLiteral("/car.png")), "outside");
    deletePrizePicture(QStringLiteral("电视.png"), folder);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("电视.png")));
    EXPECT_THROW(deletePrizePicture(QStringLiteral("电视.png"), folder), FileError);
}

} // namespace
