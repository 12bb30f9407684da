#pragma once

#include "draw/AuditTrail.h"

#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class Database;

// One stopped round: the prize and the shown entries, in display order.
struct RoundRecord {
    int prizeIndex = 0;
    QString prizeName;    // stored as Winners.Prize
    QString itemName;     // stored as Winners.PrizeName
    bool added = false;
    QStringList numbers;
};

// Writes a round's winners: one Winners row per entry under the prize's next round
// number, all in one transaction, then the round's block in the draw log.
class WinnerRecorder {
public:
    struct Result {
        int batchNo = 0;
        // Set when the rows are stored but the log file could not be written; the
        // block stays in the log lines and goes out with the next save.
        std::optional<QString> historyError;
        // The hash of the round's audit record (empty without one).
        QByteArray auditHash;
    };

    WinnerRecorder(Database& db, QStringList& historyLines, QString historyFile, const Clock& clock);

    // Stores every row or none: on DbError nothing of the round is kept and the log
    // lines are unchanged, so the same round can be recorded again.
    Result record(const RoundRecord& round);
    // The same, writing the round's audit record in the same transaction when `audit`
    // is given.
    Result record(const RoundRecord& round, const AuditTrail::RoundAudit* audit);

    // One more than the highest round number of the prize (void winners count), 1 for
    // the first round.
    static int nextBatchNo(Database& db, int prizeIndex);

private:
    Database& m_db;
    QStringList& m_historyLines;
    QString m_historyFile;
    const Clock& m_clock;
};
