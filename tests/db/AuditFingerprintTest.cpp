/*
 * Tests AuditFingerprint. of turns a record hash into its first eight hex digits in lower case,
 * and gives an empty string when fewer than eight are present. ofRounds maps each prize and round
 * to the fingerprint of the latest round record for that pair in the AuditTrail table. A database
 * without that table gives an empty map.
 */
#include "db/AuditFingerprint.h"
#include "db/Database.h"
#include "db/DrawDatabase.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(AuditFingerprint, IsTheFirstEightHexDigitsInLowerCase)
{
    const struct {
        QByteArray hash;
        const char* fingerprint;
    } cases[] = {
        {"0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8", "0e5751c0"},
        {"0E5751C026E543B2", "0e5751c0"},
        {"0e5751c0", "0e5751c0"},
        {"0e5751c", ""},   // too short to be a record hash
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AuditFingerprint::of(c.hash), QString::fromLatin1(c.fingerprint)) << c.hash.constData();
}

TEST(AuditFingerprint, EachRoundTakesItsLatestRoundRecord)
{
    QTemporaryDir dir;
    DrawDatabase database;
    database.open(dir.filePath(QStringLiteral("d.db")));
    // Seq 4 records round 2 of prize 0 again after the undo at Seq 3, so that key must take Seq
    // 4's hash, not Seq 2's. The undo record itself adds no entry.
    database.connection().exec(QStringLiteral(
        "INSERT INTO AuditTrail (Seq, Record, Hash) VALUES "
        "(1, '{\"kind\":\"round\",\"prize\":0,\"round\":1}', '11111111aaaa'),"
        "(2, '{\"kind\":\"round\",\"prize\":0,\"round\":2}', '22222222aaaa'),"
        "(3, '{\"kind\":\"undo\",\"prize\":0,\"round\":2}', '33333333aaaa'),"
        "(4, '{\"kind\":\"round\",\"prize\":0,\"round\":2}', '44444444aaaa'),"
        "(5, '{\"kind\":\"round\",\"prize\":3,\"round\":1}', '55555555aaaa')"));
    // Keys are {prize, round} pairs.
    const std::map<AuditFingerprint::RoundKey, QString> expected{
        {{0, 1}, QStringLiteral("11111111")}, {{0, 2}, QStringLiteral("44444444")}, {{3, 1}, QStringLiteral("55555555")}};
    EXPECT_EQ(AuditFingerprint::ofRounds(database.connection()), expected);
}

TEST(AuditFingerprint, AFileWithoutTrailHasNone)
{
    QTemporaryDir dir;
    Database db;
    db.open(dir.filePath(QStringLiteral("old.db")));
    // The database has only a Winners table, and ofRounds must return an empty map instead of
    // throwing.
    db.exec(QStringLiteral("CREATE TABLE Winners (ID INTEGER PRIMARY KEY)"));
    EXPECT_TRUE(AuditFingerprint::ofRounds(db).empty());
}

} // namespace
