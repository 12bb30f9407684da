/*
 * Tests the prizes command in process through runCtl, using a prize store and a database written
 * directly. Each prize prints as one tab-separated line: name, item, total, drawn count, per-draw
 * count and list name. List 0 shows as the all-lists label, list 1 as the default list, and a list
 * that does not exist as its number marked deleted. An empty folder prints nothing, and any
 * argument is refused.
 */
#include "ctl/Ctl.h"

#include "core/IniFilesEx.h"
#include "core/PrizeFile.h"
#include "db/DrawDatabase.h"
#include "db/Statement.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Out and err are joined into one string, so callers can check messages without caring which
// stream carried them.
QString run(const QStringList& args, const QString& app, int* status)
{
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    *status = runCtl(args, app, outStream, errStream);
    outStream.flush();
    errStream.flush();
    return out + err;
}

TEST(CtlPrizes, PrintsEveryPrizeInDrawOrderWithItsList)
{
    QTemporaryDir app;
    const auto prize = [](const char* name, const char* item, int total, int drawn, int each, int list) {
        TPrize p;
        p.Name = QString::fromUtf8(name);
        p.PrizeName = QString::fromUtf8(item);
        p.Total = total;
        p.Accumul = drawn;
        p.EachDraw = each;
        p.Group_ID = list;
        return p;
    };
    // The helper's arguments are name, item, total, drawn, per draw and list. List 7 names no list
    // in a fresh folder.
    const TPrizeTable prizes{prize("一等奖", "汽车", 1, 0, 1, 1), prize("二等奖", "电视", 10, 4, 4, 0),
                             prize("三等奖", "", 5, 0, 0, 7)};
    TIniFileEx store(app.path() + QStringLiteral("/prizes.cfg"));
    savePrizes(store, prizes);
    // The drawn count is the database's: the second prize's four winners are recorded.
    DrawDatabase db;
    db.open(app.path() + QStringLiteral("/Data/Sortidata.db"));
    {
        Statement winner = db.connection().prepare(
            QStringLiteral("INSERT INTO Winners (PrizeID, Prize, Number, BatchNo) VALUES (1, '二等奖', :n, 1)"));
        for (int i = 0; i < 4; ++i) {
            winner.bind(":n", QStringLiteral("W%1").arg(i));
            winner.run();
            winner.reset();
        }
    }
    // The database is closed before runCtl runs, so the command reads what was written here from
    // the file.
    db.close();

    int status = -1;
    EXPECT_EQ(run({QStringLiteral("prizes")}, app.path(), &status),
              QStringLiteral("一等奖\t汽车\t1\t0\t1\t默认名单\n"
                             "二等奖\t电视\t10\t4\t4\t[全部抽奖名单]\n"
                             "三等奖\t\t5\t0\t0\t7(已删除)\n"));
    EXPECT_EQ(status, 0);
}

TEST(CtlPrizes, EmptyTaskPrintsNothingAndArgumentsAreRefused)
{
    QTemporaryDir app;
    int status = -1;
    EXPECT_EQ(run({QStringLiteral("prizes")}, app.path(), &status), QString());
    EXPECT_EQ(status, 0);
    const QString out = run({QStringLiteral("prizes"), QStringLiteral("extra")}, app.path(), &status);
    EXPECT_NE(status, 0);
    EXPECT_TRUE(out.contains(QStringLiteral("prizes takes no arguments"))) << out.toStdString();
}

} // namespace
