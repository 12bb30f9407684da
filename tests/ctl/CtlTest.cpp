/*
 * Tests the command dispatcher: the lists command on a fresh folder, usage errors and their exit
 * codes, help output naming every registered command, and the staged executable accepting --app. A
 * fresh folder shows only list 1, 默认名单, with no members.
 */
#include "CtlTestSupport.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Ctl, ListsOfAFreshFolderShowTheDefaultList)
{
    QTemporaryDir app;
    const CtlResult r = ctl({QStringLiteral("lists")}, app.path());
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("1\t默认名单\t0\n"));
}

TEST(Ctl, UsageErrorsExitNonZeroWithOneLine)
{
    QTemporaryDir app;
    const struct {
        QStringList args;
        int status;
        const char* err;
    } cases[] = {
        {{QStringLiteral("nosuch")}, 2, "sortivoctl: unknown command nosuch (see --help)\n"},
        {{QStringLiteral("lists"), QStringLiteral("--bogus")}, 1, "sortivoctl lists: unknown option --bogus\n"},
        {{QStringLiteral("--app")}, 2, "sortivoctl: --app needs a folder\n"},
    };
    // Unknown commands and a bare --app exit with 2, and an unknown option to a known command
    // exits with 1. Each prints exactly one line to err.
    for (const auto& c : cases) {
        const CtlResult r = ctl(c.args, app.path());
        EXPECT_EQ(r.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_EQ(r.err, QString::fromUtf8(c.err));
    }
}

TEST(Ctl, HelpListsEveryCommand)
{
    // An empty folder is passed because help is expected to work without a task.
    const CtlResult r = ctl({QStringLiteral("--help")}, QString());
    EXPECT_EQ(r.status, 0);
    for (const CtlCommand& c : ctlCommands())
        EXPECT_TRUE(r.out.contains(QLatin1String(c.name))) << c.name;
}

TEST(Ctl, StagedExecutableTakesTheAppFolderOption)
{
    QTemporaryDir app;
    QProcess process;
    // Running the real process tests how --app is parsed from the command line, instead of passing
    // the folder as runCtl's parameter.
    process.start(QStringLiteral(SORTIVOCTL_EXE), {QStringLiteral("--app"), app.path(), QStringLiteral("lists")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), QStringLiteral("1\t默认名单\t0\n"));
}

} // namespace
