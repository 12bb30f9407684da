/*
 * Tests the automatic export of winner lists and the winner picture against a small database from
 * WinnersFixture. SetUp adds two prizes, one user with a department and four winners, the last
 * round being batch 2 of the second prize with one void and one added winner, and makes the export
 * folder. exportFileName and exportLines are checked as functions of the database, mode and time;
 * exportWinners is then checked for where it writes, how it encodes and what it reports. The
 * picture is rendered from rows built in memory and saved in three formats.
 */
#include "WinnersTestSupport.h"

#include "core/Settings.h"
#include "platform/Gbk.h"
#include "winners/AutoExportWinners.h"
#include "winners/WinnerPicture.h"

#include <QDir>
#include <QImage>

#ifndef Q_OS_WIN
#include <sys/file.h>
#endif

namespace {

class AutoExportTest : public WinnersFixture {
protected:
    // A fixed time, so the stamp in every header is known exactly.
    const QDateTime now{QDate(2026, 1, 2), QTime(20, 15, 30)};
    TSettings settings;

    void SetUp() override
    {
        WinnersFixture::SetUp();
        addPrize(QStringLiteral("一等奖"), 1);
        addPrize(QStringLiteral("二等奖"), 4);
        addUser(QStringLiteral("N1"), QStringLiteral("技术部"));
        // Entries are prize index, number and batch, then the optional added and void flags, as
        // the N3 and N4 comments show.
        addWinner({0, QStringLiteral("N1"), 1});
        addWinner({1, QStringLiteral("N2"), 1});
        addWinner({1, QStringLiteral("N3"), 2, false, true});   // void winners are listed too
        addWinner({1, QStringLiteral("N4"), 2, true});
        settings.AutoExportPath = dir.path() + QStringLiteral("/out");
        QDir().mkpath(settings.AutoExportPath);
    }
};

TEST_F(AutoExportTest, FileNameByMode)
{
    // Mode 0 names the last round's prize and batch, mode 1 only the prize, mode 2 neither; the
    // last round here is batch 2 of the second prize.
    EXPECT_EQ(AutoWinners::exportFileName(db(), 0), QStringLiteral("二等奖(第2批)中奖名单.txt"));
    EXPECT_EQ(AutoWinners::exportFileName(db(), 1), QStringLiteral("二等奖中奖名单.txt"));
    EXPECT_EQ(AutoWinners::exportFileName(db(), 2), QStringLiteral("中奖名单.txt"));
}

// Path separators and each of : * ? " < > | become an underscore, and the fixed suffix makes even
// a name of .. an ordinary file name. The prize is renamed both in the table and in the Winners
// rows, so the result does not depend on which one is read.
TEST_F(AutoExportTest, APrizeNameNeverLeadsOutOfTheFolder)
{
    const QStringList names{QStringLiteral("../../etc/x"), QStringLiteral("a\\b:c*?\"<>|"), QStringLiteral("..")};
    const QStringList expected{QStringLiteral(".._.._etc_x中奖名单.txt"), QStringLiteral("a_b_c______中奖名单.txt"),
                               QStringLiteral("..中奖名单.txt")};
    for (int i = 0; i < names.size(); ++i) {
        prizes[1].Name = names[i];
        Statement q = db().prepare(QStringLiteral("UPDATE Winners SET Prize = :p WHERE PrizeID = 1"));
        q.bind(":p", names[i]);
        q.run();
        EXPECT_EQ(AutoWinners::exportFileName(db(), 1), expected[i]) << names[i].toStdString();
    }
}

// Mode 0 lists only the last round, as one block for normal winners and one for added ones; a
// block is dashes, header, dashes, then a line per winner, and the header count is the size of the
// whole result, 2, not of the block. Mode 2 gives four blocks and four names, 4 * 3 + 4 = 16
// lines, each header saying 4. A winner line is the number, a space and the department, empty for
// numbers with no user.
TEST_F(AutoExportTest, LinesHaveABlockPerPrizeAndRoundCountingTheWholeResult)
{
    const QString dashes(81, QLatin1Char('-'));
    const QString stamp = QStringLiteral("2026-01-02 20:15:30");
    EXPECT_EQ(AutoWinners::exportLines(db(), 0, now),
              (QStringList{dashes, " 奖项名称:二等奖  批次:2  中奖人数:2  中奖时间:" + stamp, dashes, "N3 ",
                           dashes, " 奖项名称:二等奖(补抽)  批次:2  中奖人数:2  中奖时间:" + stamp, dashes, "N4 "}));
    const QStringList all = AutoWinners::exportLines(db(), 2, now);
    ASSERT_EQ(all.size(), 4 * 3 + 4);
    EXPECT_EQ(all[1], " 奖项名称:一等奖  批次:1  中奖人数:4  中奖时间:" + stamp);
    EXPECT_EQ(all[3], QStringLiteral("N1 技术部"));
    EXPECT_EQ(all[5], " 奖项名称:二等奖  批次:1  中奖人数:4  中奖时间:" + stamp);
}

TEST_F(AutoExportTest, WritesGbkWithCrLfIntoTheFolder)
{
    settings.AutoExportMode = 1;
    // Mode 1 takes every round of the second prize: three blocks and three names, so 3 * 3 + 3 =
    // 12 lines, each ending in CR LF including the last, and a count of 3 in the headers.
    const AutoWinners::Result result = AutoWinners::exportWinners(db(), settings, folders, now);
    ASSERT_EQ(result.kind, AutoWinners::Result::Written) << result.error.toStdString();
    EXPECT_EQ(result.path, settings.AutoExportPath + QStringLiteral("/二等奖中奖名单.txt"));
    const QByteArray bytes = fileBytes(result.path);
    EXPECT_TRUE(bytes.endsWith("N4 \r\n"));
    EXPECT_TRUE(bytes.contains(Gbk::encode(QStringLiteral(" 奖项名称:二等奖  批次:1  中奖人数:3"))));
    EXPECT_EQ(Gbk::decode(bytes).count(QStringLiteral("\r\n")), 3 * 3 + 3);
}

TEST_F(AutoExportTest, FolderSettingDecidesWhetherAndWhere)
{
    struct Case {
        const char* what;
        QString setting;
        AutoWinners::Result::Kind kind;
    };
    const Case cases[] = {
        {"empty: off", QString(), AutoWinners::Result::Off},
        {"missing folder", dir.path() + QStringLiteral("/nowhere"), AutoWinners::Result::FolderMissing},
#ifndef Q_OS_WIN
        {"a Windows drive: the Export folder", QStringLiteral("D:\\"), AutoWinners::Result::Written},
#endif
    };
    for (const Case& c : cases) {
        settings.AutoExportPath = c.setting;
        const AutoWinners::Result result = AutoWinners::exportWinners(db(), settings, folders, now);
        EXPECT_EQ(result.kind, c.kind) << c.what;
    }
#ifndef Q_OS_WIN
    EXPECT_TRUE(QFileInfo::exists(folders.appFolder() + QStringLiteral("Export/二等奖(第2批)中奖名单.txt")));
#endif
    settings.AutoExportPath = QStringLiteral("out");
    const AutoWinners::Result inApp = AutoWinners::exportWinners(db(), settings, folders, now);
    EXPECT_EQ(inApp.kind, AutoWinners::Result::Written);
    EXPECT_EQ(inApp.path, dir.path() + QStringLiteral("/out/二等奖(第2批)中奖名单.txt"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/nowhere")));
}

#ifndef Q_OS_WIN
// The file is opened and exclusively flocked by this process; exportWinners must report FileInUse
// and leave its bytes as they were. Closing the file drops the lock, after which the same call
// writes.
TEST_F(AutoExportTest, AFileLockedByAnotherProgramIsLeftAlone)
{
    settings.AutoExportMode = 2;
    const QString path = settings.AutoExportPath + QStringLiteral("/中奖名单.txt");
    QFile held(path);
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.write("theirs");
    held.flush();
    ASSERT_EQ(::flock(held.handle(), LOCK_EX), 0);
    EXPECT_EQ(AutoWinners::exportWinners(db(), settings, folders, now).kind, AutoWinners::Result::FileInUse);
    EXPECT_EQ(fileBytes(path), QByteArray("theirs"));
    held.close();
    EXPECT_EQ(AutoWinners::exportWinners(db(), settings, folders, now).kind, AutoWinners::Result::Written);
}
#endif

// Column 0 adds the item name in brackets after the prize, falling back to the bare prize when
// PrizeName is NULL or empty; column 2 is the number, marked for added winners as N4 shows.
TEST_F(AutoExportTest, PrintRowsNameThePrizeEvenWithoutAnItemName)
{
    db().exec(QStringLiteral("UPDATE Winners SET PrizeName = NULL WHERE Number = 'N4'"));
    db().exec(QStringLiteral("UPDATE Winners SET PrizeName = '' WHERE Number = 'N3'"));
    Statement q = db().prepare(AutoWinners::printSql(2));
    QStringList rows;
    while (q.step())
        rows << q.columnText(0) + QLatin1Char('|') + q.columnText(2);
    EXPECT_EQ(rows, (QStringList{"一等奖 (一等奖礼品)|N1", "二等奖 (二等奖礼品)|N2", "二等奖|N3", "二等奖|N4(补抽)"}));
}

// Rows 0 and 1 go to prize 0 and rows 2 to 6 to prize 1, with row 3 void. The expected height
// adds, for each band, a gap of 5, a strip of 25 and one cell row of 95, then a final 5 and 10;
// each pixel check lands 2 pixels into a band's 25-pixel strip.
TEST_F(AutoExportTest, PictureIsSavedInTheFormatItsNameSays)
{
    std::vector<WinnerEntry> rows(7);
    for (int i = 0; i < 7; ++i) {
        rows[i].prizeId = i < 2 ? 0 : 1;
        rows[i].prize = prizes[rows[i].prizeId].Name;
        rows[i].number = QStringLiteral("N%1").arg(i);
        rows[i].invalid = i == 3;
    }
    WinnerPictureInput input;
    input.rows = &rows;
    input.prizes = &prizes;
    input.width = 505;
    const QImage picture = WinnerPicture::render(input);
    // Cells 95 wide, square without photos; two bands, rows of 2 and 5 winners.
    EXPECT_EQ(picture.width(), 505);
    EXPECT_EQ(picture.height(), 5 + 25 + 95 + 5 + 25 + 95 + 5 + 10);
    EXPECT_EQ(picture.pixelColor(2, 5 + 2), QColor(0xFF, 0xA5, 0x00));
    EXPECT_EQ(picture.pixelColor(2, 5 + 25 + 95 + 5 + 2), QColor(0xFF, 0xA5, 0x00));

    struct Case {
        const char* name;
        QByteArray magic;
    };
    // The extension alone picks the format: each saved file must start with its format's signature
    // and load back at the same size.
    const Case cases[] = {{"a.bmp", "BM"}, {"a.jpg", "\xFF\xD8\xFF"}, {"a.png", "\x89PNG"}};
    for (const Case& c : cases) {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(c.name);
        ASSERT_TRUE(WinnerPicture::save(picture, path)) << c.name;
        EXPECT_TRUE(fileBytes(path).startsWith(c.magic)) << c.name;
        EXPECT_EQ(QImage(path).size(), picture.size()) << c.name;
    }
}

} // namespace
