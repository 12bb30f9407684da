/*
 * Derives short fingerprints from audit record hashes. of takes the first eight characters of a
 * hash and lower-cases them. ofRounds applies it to every round record of the AuditTrail table,
 * keyed by prize and round.
 */
#include "db/AuditFingerprint.h"

#include "db/Database.h"

namespace AuditFingerprint {

QString of(QByteArrayView recordHash)
{
    if (recordHash.size() < kLength)
        return {};
    return QString::fromLatin1(recordHash.first(kLength)).toLower();
}

std::map<RoundKey, QString> ofRounds(Database& db)
{
    std::map<RoundKey, QString> fingerprints;
    // A file written before the trail existed has no table yet.
    Statement exists = db.prepare(
        QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'AuditTrail'"));
    if (!exists.step())
        return fingerprints;
    Statement query = db.prepare(QStringLiteral(
        "SELECT json_extract(Record, '$.prize'), json_extract(Record, '$.round'), Hash FROM AuditTrail "
        "WHERE json_extract(Record, '$.kind') = 'round' ORDER BY Seq"));
    // Rows come in Seq order, and a later row overwrites an earlier one for the same prize and
    // round, so the latest record wins.
    while (query.step())
        fingerprints[{query.columnInt(0), query.columnInt(1)}] = of(query.columnText(2).toLatin1());
    return fingerprints;
}

} // namespace AuditFingerprint
