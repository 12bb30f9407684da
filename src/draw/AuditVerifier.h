#pragma once

#include <QString>

#include <vector>

class Database;
class QIODevice;

// Replays the audit trail of a task: every record's hash and its link to the one
// before, every load's seed against its commitment and snapshot, every round's
// winners from the seed's order and the stopped window, and the database's winner
// rows against the replayed ones (their void marks against the void records).
namespace AuditVerifier {

struct Line {
    qint64 seq = 0;        // 0 for a round of the database that has no record
    QString subject;       // "一等奖 第1轮", or the record's kind
    QString verdict;       // "ok", "designated", "quota", or the first mismatch
    bool ok = true;
};

std::vector<Line> verify(Database& db);
bool allOk(const std::vector<Line>& lines);
// "#seq subject: verdict"
QString format(const Line& line);

// The trail as JSON lines: each load ("type":"load"), each record as stored
// ("type":"record", its text unchanged) and each round's winner rows ("type":"winners",
// with the numbers marked void).
void exportJsonLines(Database& db, QIODevice& out);

} // namespace AuditVerifier
