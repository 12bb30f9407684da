// The audit trail through the engine itself: whole tasks are drawn, then the replay
// must agree with every round, and each kind of tampering must make it fail naming
// the round.

#include "DrawTestSupport.h"

#include "core/PrizeLines.h"
#include "core/SysPublic.h"
#include "draw/AuditTrail.h"
#include "draw/AuditVerifier.h"
#include "draw/ChaChaStream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Fixture on DrawFixture whose helpers draw one standard task and read back the verifier's lines
// or single database values, so each test can compare what is stored in the trail with what the
// engine did.
class AuditTrailTest : public DrawFixture {
protected:
    // Three rounds of three over twenty participants; the scene closes at the end, so
    // the last load's seed is published.
    void drawTask()
    {
        // drawTask depends on the press after each round going on to the next round; with this
        // off, the loop yields three rounds, which the first test checks as nine winners and three
        // ok lines.
        settings.NotContinueState = false;
        // Nine winners taken three per round, so the three loop passes fill the prize exactly: 3 ×
        // 3 = 9.
        addPrize(QStringLiteral("一等奖"), 9, 3);
        // Twenty participants, more than the nine winners, so no round runs short of candidates.
        addUsers(20);
        ASSERT_TRUE(engine().openTask());
        for (int round = 0; round < 3; ++round) {
            drawRound();
            engine().press();
        }
        engine().closeScene();
    }

    // Each call replays the whole trail against the current database, so calling it again after
    // tampering sees the change.
    std::vector<AuditVerifier::Line> verify() { return AuditVerifier::verify(db()); }

    QStringList verdicts()
    {
        // Formatted lines read as "#seq subject: verdict", the text the tests compare against.
        QStringList lines;
        for (const auto& line : verify())
            lines << AuditVerifier::format(line);
        return lines;
    }

    // The first failing line, or an empty one.
    AuditVerifier::Line firstFailure()
    {
        // Returns the first line whose ok flag is false, in the order verify produced.
        for (const auto& line : verify())
            if (!line.ok)
                return line;
        return {};
    }

    QString scalar(const QString& sql)
    {
        // Used for counts and single records: the first column of the first row as text, or an
        // empty string when the query returns no row.
        Statement q = db().prepare(sql);
        return q.step() ? q.columnText(0) : QString();
    }
};

TEST_F(AuditTrailTest, AnUntouchedTaskVerifiesRoundByRound)
{
    drawTask();
    // All nine winners must exist before the trail is checked, so three rounds of three really
    // happened.
    ASSERT_EQ(winnerNumbers().size(), 9);
    EXPECT_EQ(verdicts(), (QStringList{QStringLiteral("#1 一等奖 第1轮: ok"), QStringLiteral("#2 一等奖 第2轮: ok"),
                                       QStringLiteral("#3 一等奖 第3轮: ok")}));
    // Each record names the hash of the one before; each load's seed meets its commitment.
    Statement chain = db().prepare(QStringLiteral("SELECT Record, Hash FROM AuditTrail ORDER BY Seq"));
    // The chain starts at the genesis value. Each record's text must contain "prev": followed by
    // the previous row's Hash, and this row's Hash then becomes the expected prev for the next
    // row.
    QByteArray previous = AuditTrail::genesisHash();
    while (chain.step()) {
        EXPECT_TRUE(chain.columnText(0).contains(QStringLiteral("\"prev\":\"") + QString::fromLatin1(previous)));
        previous = chain.columnText(1).toLatin1();
    }
    // For every load, the stored seed decoded from hex must give back the stored commitment, so
    // the seed published later matches what was committed.
    Statement loads = db().prepare(QStringLiteral("SELECT Commitment, Seed FROM AuditLoads"));
    int count = 0;
    while (loads.step()) {
        ++count;
        EXPECT_EQ(LoadSeed::commitment(QByteArray::fromHex(loads.columnText(1).toLatin1())),
                  loads.columnText(0).toLatin1());
    }
    // At least one load per round; the exact count is not fixed by the test.
    EXPECT_GE(count, 3);
}

TEST_F(AuditTrailTest, TheCommitmentIsStoredBeforeTheFirstRefreshAndTheSeedOnlyAfterTheLoad)
{
    addPrize(QStringLiteral("一等奖"), 3, 3);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    // One press and one tick start a roll and refresh it. At that point a load row exists with a
    // 64-character commitment and no seed yet.
    engine().press();
    engine().tick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AuditLoads WHERE Seed IS NULL AND length(Commitment) = 64")),
              QStringLiteral("1"));
    // Stopping and closing the scene fills in the seed: no load row is left with a null Seed, and
    // the round then verifies.
    engine().press();
    engine().closeScene();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM AuditLoads WHERE Seed IS NULL")), QStringLiteral("0"));
    EXPECT_TRUE(AuditVerifier::allOk(verify()));
}

TEST_F(AuditTrailTest, PlacedEntriesAreFlaggedWithTheirRule)
{
    settings.RandomDefaultList = false;
    TPrize& prize = addPrize(QStringLiteral("一等奖"), 5, 5);
    // The value after "=" is the round, so P002 is due in round 1.
    prize.DefaultList = QStringList{QStringLiteral("P002=1")};
    prize.DistributeList = QStringList{QStringLiteral("0000000300020001")};   // round 1: 2 from zone 3
    // Ten users in list 1, zone 1, and four "Z" users in list 1, zone 3, the zone that the
    // distribution rule draws from.
    addUsers(10, 1, 1);
    addUsers(4, 1, 3, QStringLiteral("Z"));
    // The shell's designation index mirrors the prize's list.
    shell.designationIndex = prize.DefaultList;
    ASSERT_TRUE(engine().openTask());
    drawRound();
    engine().closeScene();
    // A round with a placed winner is reported as designated rather than ok.
    EXPECT_EQ(verdicts(), QStringList{QStringLiteral("#1 一等奖 第1轮: designated")});
    const QString record = scalar(QStringLiteral("SELECT Record FROM AuditTrail"));
    // The placed number is stored with a rule field instead of a step.
    EXPECT_TRUE(record.contains(QStringLiteral("{\"number\":\"P002\",\"rule\":\"designated\"}"))) << record.toStdString();
    // A pick is flagged unless the stopped window had shown it anyway (then its step
    // explains it).
    ASSERT_EQ(shell.distributionPicks.size(), 2);
    for (const QString& pick : shell.distributionPicks) {
        const QString entry = QStringLiteral("{\"number\":\"") + prizeLineKey(pick) + QStringLiteral("\",");
        // prizeLineKey gives the number of a pick line. A pick is stored either with rule "quota"
        // or, if the stopped window held it anyway, with its step.
        EXPECT_TRUE(record.contains(entry + QStringLiteral("\"rule\":\"quota\"}"))
                    || record.contains(entry + QStringLiteral("\"step\":")))
            << record.toStdString();
    }
    // At least one of the two picks must really carry the quota rule, so the check cannot pass on
    // steps alone.
    EXPECT_GE(record.count(QStringLiteral("\"rule\":\"quota\"")), 1) << record.toStdString();
}

TEST_F(AuditTrailTest, EachKindOfTamperingFailsNamingTheRound)
{
    struct Case {
        const char* what;
        QString sql;
        const char* round;   // the round the failing line must name
    };
    // Cases in order: a winner of batch 2 is changed; record 2 and its winners are deleted, and
    // the failure is expected at round 3; a 1 is put in front of every step value in record 2
    // while its stored Hash stays; the seed of the load that record 3 names is replaced by a hex
    // string of the right length; records 1 and 2 swap Seq.
    const std::vector<Case> cases = {
        {"a winner row changed",
         QStringLiteral("UPDATE Winners SET Number = 'X001' WHERE ID = (SELECT min(ID) FROM Winners WHERE BatchNo = 2)"),
         "第2轮"},
        {"a round deleted",
         QStringLiteral("DELETE FROM AuditTrail WHERE Seq = 2; DELETE FROM Winners WHERE BatchNo = 2"), "第3轮"},
        {"a record edited",
         QStringLiteral("UPDATE AuditTrail SET Record = replace(Record, '\"step\":', '\"step\":1') WHERE Seq = 2"),
         "第2轮"},
        {"a seed changed",
         QStringLiteral("UPDATE AuditLoads SET Seed = '") + QString(64, QLatin1Char('7'))
             + QStringLiteral("' WHERE ID = (SELECT json_extract(Record, '$.load') FROM AuditTrail WHERE Seq = 3)"),
         "第3轮"},
        {"records reordered",
         QStringLiteral("UPDATE AuditTrail SET Seq = -Seq WHERE Seq IN (1, 2);"
                        "UPDATE AuditTrail SET Seq = 2 WHERE Seq = -1;"
                        "UPDATE AuditTrail SET Seq = 1 WHERE Seq = -2;"),
         "第2轮"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from empty tables, an empty prize list, a reset form and no users, so
        // drawTask builds the same task again and earlier tampering cannot carry over.
        db().exec(QStringLiteral("DELETE FROM Winners; DELETE FROM AuditTrail; DELETE FROM AuditLoads"));
        prizes.clear();
        form.reset();
        db().exec(QStringLiteral("DELETE FROM Users"));
        drawTask();
        // The fresh draw must verify before the SQL runs, so the failure checked below comes from
        // the SQL alone.
        ASSERT_TRUE(AuditVerifier::allOk(verify())) << verdicts().join(QLatin1Char('\n')).toStdString();
        db().exec(c.sql);
        const AuditVerifier::Line failure = firstFailure();
        EXPECT_FALSE(failure.ok);
        // The failing line's subject must contain the round label given by the case.
        EXPECT_TRUE(failure.subject.contains(QString::fromUtf8(c.round)))
            << AuditVerifier::format(failure).toStdString();
    }
}

TEST_F(AuditTrailTest, ADeletedRoundIsNamedAmongTheRoundsWithoutRecord)
{
    drawTask();
    // Only the record is deleted. The winners of round 2 remain, and the verifier reports them on
    // a line numbered #0 with the no-record verdict.
    db().exec(QStringLiteral("DELETE FROM AuditTrail WHERE Seq = 2"));
    EXPECT_TRUE(verdicts().contains(QStringLiteral("#0 奖项0 第2轮: 没有审计记录"))) << verdicts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(AuditTrailTest, TheSettingTurnsTheTrailOff)
{
    settings.AuditTrail = false;
    drawTask();
    // Turning the trail off does not change the draw: there are still nine winners.
    EXPECT_EQ(winnerNumbers().size(), 9);
    // Neither trail table gets a row, and verify returns no lines at all.
    EXPECT_EQ(scalar(QStringLiteral("SELECT (SELECT count(*) FROM AuditTrail) + (SELECT count(*) FROM AuditLoads)")),
              QStringLiteral("0"));
    EXPECT_TRUE(verify().empty());
}

TEST_F(AuditTrailTest, ATaskRestartedAndDrawnAgainVerifies)
{
    drawTask();
    // Answers yes to the confirmation that restartTask asks for.
    prompts.yesNoAnswers = {true};
    ASSERT_TRUE(engine().restartTask(0));
    ASSERT_TRUE(winnerNumbers().isEmpty());
    ASSERT_TRUE(engine().openTask());
    drawRound();
    engine().closeScene();
    // The restart is appended as record #4 and the new first round as #5, continuing the same
    // chain after the earlier records.
    EXPECT_EQ(verdicts(), (QStringList{QStringLiteral("#1 一等奖 第1轮: ok"), QStringLiteral("#2 一等奖 第2轮: ok"),
                                       QStringLiteral("#3 一等奖 第3轮: ok"), QStringLiteral("#4 restart: ok"),
                                       QStringLiteral("#5 一等奖 第1轮: ok")}));
    // Deleting the rows without the restart record is not a restart.
    db().exec(QStringLiteral("DELETE FROM Winners"));
    EXPECT_FALSE(firstFailure().ok);
    EXPECT_EQ(firstFailure().seq, 5);
}

TEST_F(AuditTrailTest, AnAddedDrawVerifies)
{
    addPrize(QStringLiteral("一等奖"), 2, 2);
    addUsers(12);
    ASSERT_TRUE(engine().startAddedDraw(0, 2, 2));
    drawRound();
    engine().closeScene();
    EXPECT_EQ(verdicts(), QStringList{QStringLiteral("#1 一等奖 第1轮: ok")});
    // A round from startAddedDraw is marked in its record with "added":true.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Record FROM AuditTrail")).contains(QStringLiteral("\"added\":true")));
}

TEST_F(AuditTrailTest, ARoundRecordIsValidJsonWhateverItsNumbers)
{
    AuditTrail::RoundAudit audit;
    audit.loadId = 4;
    // The numbers contain a quote, a backslash, a tab with a control character, two CJK
    // characters, and an empty one.
    const QStringList numbers{QStringLiteral("A\"1"), QStringLiteral("B\\2"), QStringLiteral("C\t3\u0001"),
                              QStringLiteral("张三"), QStringLiteral("")};
    for (int i = 0; i < numbers.size(); ++i)
        audit.winners.push_back({numbers[i], i == 3 ? -1 : 10 + i, i == 3 ? QStringLiteral("designated") : QString()});
    // appendRound returns the hash of the text it stored, which must equal hashHex of the record
    // read back.
    const QByteArray hash = AuditTrail::appendRound(db(), 1, QStringLiteral("奖\"项"), 2, true, audit, clock.now());
    const QString text = scalar(QStringLiteral("SELECT Record FROM AuditTrail"));
    EXPECT_EQ(AuditTrail::hashHex(text.toUtf8()), hash);
    QJsonParseError error;
    const QJsonObject record = QJsonDocument::fromJson(text.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
    QStringList parsed;
    for (const QJsonValue& winner : record.value(QStringLiteral("winners")).toArray())
        parsed << winner.toObject().value(QStringLiteral("number")).toString();
    // Every number, the quoted prize name and the seq survive a real JSON parser unchanged.
    EXPECT_EQ(parsed, numbers);
    EXPECT_EQ(record.value(QStringLiteral("winners")).toArray()[3].toObject().value(QStringLiteral("rule")).toString(),
              QStringLiteral("designated"));
    EXPECT_EQ(record.value(QStringLiteral("prizeName")).toString(), QStringLiteral("奖\"项"));
    EXPECT_EQ(record.value(QStringLiteral("seq")).toInt(), 1);
}

// Verifiers hash the stored text, so a faster writer must not change one byte of it:
// two chained round records with every kind of number a list can hold (escapes,
// control characters, two-, three- and four-byte UTF-8, a lone surrogate, an empty
// one), compared with the text the trail has always written.
TEST_F(AuditTrailTest, ARoundRecordsTextStaysByteForByteTheSame)
{
    AuditTrail::RoundAudit audit;
    audit.loadId = 7;
    // Fixed 64-character values, so the expected text below can spell them out.
    audit.commitment = QByteArray(64, 'c');
    audit.snapshotHash = QByteArray(64, 'd');
    audit.rowCount = 1000000;
    // The expected text writes this start value with all of its digits, just like the steps
    // derived from it.
    audit.window = {9007199254740993, 5};
    const QString numbers[] = {QStringLiteral("0000001"), QStringLiteral("A\"1\\"), QStringLiteral("C\t3\u0001\u001f\u007f"),
                               QStringLiteral("张三"), QStringLiteral("é/ü"), QString::fromUtf16(u"\U0001F600x"),
                               QString(QChar(0xD800)) + QStringLiteral("y"), QString()};
    for (int i = 0; i < 8; ++i)
        audit.winners.push_back({numbers[i], i == 3 || i == 7 ? -1 : 9007199254740993 + i,
                                 i == 3 ? QStringLiteral("designated") : i == 7 ? QStringLiteral("quota") : QString()});
    AuditTrail::appendRound(db(), 2, QStringLiteral("奖\"项\t"), 3, false, audit, clock.now());
    // A second record holding only the first winner is appended. Its prev must be the first
    // record's hash.
    audit.winners.resize(1);
    AuditTrail::appendRound(db(), 2, QStringLiteral("二等奖"), 4, true, audit, clock.now());

    Statement query = db().prepare(QStringLiteral("SELECT Record, Hash FROM AuditTrail ORDER BY Seq"));
    QStringList records;
    while (query.step()) {
        records << query.columnText(0);
        // Each stored Hash is hashHex of that row's text encoded as UTF-8.
        EXPECT_EQ(AuditTrail::hashHex(records.last().toUtf8()), query.columnText(1).toLatin1());
    }
    const QStringList expected{
        QStringLiteral("{\"added\":false,\"commitment\":\"cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc\","
                       "\"kind\":\"round\",\"load\":7,\"prev\":\"0000000000000000000000000000000000000000000000000000000000000000\","
                       "\"prize\":2,\"prizeName\":\"奖\\\"项\\t\",\"round\":3,\"rows\":1000000,\"seq\":1,\"snapshot\":\"dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd\","
                       "\"time\":\"2024-01-02 10:00:00\",\"window\":{\"start\":9007199254740993,\"visited\":5},"
                       "\"winners\":[{\"number\":\"0000001\",\"step\":9007199254740993},{\"number\":\"A\\\"1\\\\\","
                       "\"step\":9007199254740994},{\"number\":\"C\\u00093\\u0001\\u001f\u007f\",\"step\":9007199254740995},"
                       "{\"number\":\"张三\",\"rule\":\"designated\"},{\"number\":\"é/ü\",\"step\":9007199254740997},"
                       "{\"number\":\"😀x\",\"step\":9007199254740998},{\"number\":\"?y\",\"step\":9007199254740999},"
                       "{\"number\":\"\",\"rule\":\"quota\"}]}"),
        QStringLiteral("{\"added\":true,\"commitment\":\"cccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc\","
                       "\"kind\":\"round\",\"load\":7,\"prev\":\"05a4eb34026d5722ed080e20ae3aad78214f0194ae6bfb1fed7da34ec8316aed\","
                       "\"prize\":2,\"prizeName\":\"二等奖\",\"round\":4,\"rows\":1000000,\"seq\":2,\"snapshot\":\"dddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddddd\","
                       "\"time\":\"2024-01-02 10:00:00\",\"window\":{\"start\":9007199254740993,\"visited\":5},"
                       "\"winners\":[{\"number\":\"0000001\",\"step\":9007199254740993}]}"),
    };
    EXPECT_EQ(records, expected);
}

TEST_F(AuditTrailTest, EachRoundsFingerprintIsKeptInTheHistoryAndShownUntilTheNextRoll)
{
    settings.NotContinueState = false;
    addPrize(QStringLiteral("一等奖"), 4, 2);
    addUsers(10);
    ASSERT_TRUE(engine().openTask());
    // Before any round has been recorded there is no fingerprint.
    EXPECT_TRUE(engine().lastAuditHash().isEmpty());
    QStringList fingerprints;
    for (int round = 1; round <= 2; ++round) {
        drawRound();
        const QString lastHash = scalar(QStringLiteral("SELECT Hash FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
        // After a round, lastAuditHash is the Hash of the newest record, and its first eight
        // characters are the fingerprint.
        ASSERT_EQ(engine().lastAuditHash(), lastHash.toLatin1());
        fingerprints << lastHash.left(8);
        // The round's header line in the log ends with it.
        const QString header = shell.historyLines[shell.historyLines.size() - 2 - 2];   // two winners, a rule
        EXPECT_TRUE(header.startsWith(QStringLiteral(" 奖项名称:一等奖  批次:%1").arg(round))) << header.toStdString();
        EXPECT_TRUE(header.endsWith(QStringLiteral("  指纹:") + fingerprints.last())) << header.toStdString();
        engine().press();   // continue: still the last round's
        EXPECT_EQ(engine().lastAuditHash(), lastHash.toLatin1());
        if (round == 1) {
            // A second press starts a new roll and clears the fingerprint. resetToReady returns
            // the engine to ready before round 2's drawRound.
            engine().press();   // the next roll starts: no fingerprint until it is recorded
            EXPECT_TRUE(engine().lastAuditHash().isEmpty());
            engine().resetToReady();
        }
    }
    // The two rounds' records differ, so their fingerprints differ too.
    EXPECT_NE(fingerprints[0], fingerprints[1]);
    // The log's file has them too.
    const QString saved = LoadHistoryLines(appFolders().historyFile()).join(QLatin1Char('\n'));
    for (const QString& fingerprint : fingerprints)
        EXPECT_TRUE(saved.contains(QStringLiteral("指纹:") + fingerprint));
}

TEST_F(AuditTrailTest, WithoutTheTrailTheHistoryHasNoFingerprint)
{
    settings.AuditTrail = false;
    drawTask();
    EXPECT_TRUE(engine().lastAuditHash().isEmpty());
    // With the trail off, no history line carries the fingerprint label.
    EXPECT_FALSE(shell.historyLines.join(QLatin1Char('\n')).contains(QStringLiteral("指纹")));
}

TEST(AuditSnapshot, RowsComeBackInIdOrderWithTheirNumbers)
{
    // Tables: empty, one row, and three rows including an empty number, a non-ASCII one and a
    // large id.
    const std::vector<std::pair<qint64, QString>> table[] = {
        {},
        {{1, QStringLiteral("A001")}},
        {{3, QStringLiteral("张三")}, {4, QStringLiteral("")}, {1000000007, QStringLiteral("x y\u00e9")}},
    };
    for (const auto& rows : table) {
        CandidateRows candidates;
        for (const auto& [id, number] : rows)
            candidates.append({id, number, QStringLiteral("photo.jpg")});
        EXPECT_EQ(AuditTrail::decodeSnapshot(AuditTrail::encodeSnapshot(candidates)), rows);
    }
    // Text that is not a snapshot decodes to an empty list rather than failing.
    EXPECT_TRUE(AuditTrail::decodeSnapshot("not a snapshot").empty());
}

} // namespace
