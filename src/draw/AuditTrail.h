#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <vector>

class CandidateRows;
class CandidateSet;
class Database;

// The draw's audit trail: a chain of records in the database, one per round and one
// per later change to the winners, each carrying the hash of the one before, and per
// candidate load its rows, the commitment to its seed and (once the load is over) the
// seed itself. Anyone can replay every round from it (see docs/audit.md).
namespace AuditTrail {

// The stopped window of a round: the first step the last refresh took and how many
// steps it took.
struct Window {
    qint64 start = 0;
    qint64 visited = 0;
};

// One shown winner: from the window at `step`, or placed by a rule ("designated",
// "quota") with step -1.
struct Winner {
    QString number;
    qint64 step = -1;
    QString rule;
};

// What a round adds to its winner rows for the trail.
struct RoundAudit {
    qint64 loadId = 0;
    QByteArray commitment;
    QByteArray snapshotHash;
    int rowCount = 0;
    Window window;
    std::vector<Winner> winners;
};

// The hash of the first record's predecessor.
QByteArray genesisHash();
// BLAKE2b with a 32-byte digest, lower-case hex.
QByteArray hashHex(QByteArrayView data);

// The candidate snapshot of a load: one line per row in ID order, "<ID minus the
// previous ID>\t<number>\n" in UTF-8, zlib-compressed (4-byte big-endian length
// first), in base64.
QByteArray encodeSnapshot(const CandidateRows& rows);
// The rows of a snapshot as (ID, number) pairs; empty on a damaged one.
std::vector<std::pair<qint64, QString>> decodeSnapshot(const QByteArray& snapshot);

// Records a new load of `set` for prize `prizeIndex`: its snapshot and commitment.
// Returns the load's ID and fills `snapshotHash`.
qint64 beginLoad(Database& db, int prizeIndex, const CandidateSet& set, QByteArray* snapshotHash);
// The same in two parts, so that the snapshot can be encoded beside the roll: the
// commitment first (before anything is shown), the snapshot before the load's first
// round record. storeSnapshot returns the snapshot's hash.
qint64 recordLoad(Database& db, int prizeIndex, const QByteArray& commitment, int rowCount);
QByteArray storeSnapshot(Database& db, qint64 loadId, const QByteArray& snapshot);
// Publishes the seed of a load that is over. A published seed is never changed.
void endLoad(Database& db, qint64 loadId, const QByteArray& seed);

// Appends one record of `kind` with `fields` (plus "seq", "prev", "kind", "time")
// and returns its hash. Runs in the caller's transaction when there is one, so that
// the record and the change it describes are kept or lost together. The winner
// operations (void, added draw, undo, restart) call it with the affected prize and
// rounds in `fields`, inside the transaction that changes the winner rows.
QByteArray appendAuditEvent(Database& db, const QString& kind, const QJsonObject& fields,
                            const QDateTime& time);

// True when the task keeps a trail (it has a record): the winner operations then record
// their changes in it, whatever the setting says now.
bool inUse(Database& db);

// The record of winners of one round made void (`voided`) or valid again: kind "void"
// or "unvoid" with "prize", "prizeName", "round" and "numbers". Written in the
// transaction that changes their rows.
QByteArray appendVoid(Database& db, int prizeIndex, const QString& prizeName, int round,
                      const QStringList& numbers, bool voided, const QDateTime& time);

// The record of a stopped round, written with its winner rows.
QByteArray appendRound(Database& db, int prizeIndex, const QString& prizeName, int batchNo, bool added,
                       const RoundAudit& audit, const QDateTime& time);
// The same with the record's "winners" member encoded beforehand by encodeWinners, so
// that the bulk of the text is not built while the transaction holds the database.
QByteArray encodeWinners(const RoundAudit& audit);
QByteArray appendRound(Database& db, int prizeIndex, const QString& prizeName, int batchNo, bool added,
                       const RoundAudit& audit, QByteArrayView encodedWinners, const QDateTime& time);

} // namespace AuditTrail
