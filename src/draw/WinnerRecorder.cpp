/*
 * Records a stopped round. It reads the prize's next round number, inserts one Winners row per
 * shown entry and, when given, the round's audit record, all inside one transaction. Only then
 * does it append the round's block to the shared log lines, trim them and save the file. The log
 * list is the caller's own, held by reference, so the new block outlives the call.
 */
#include "draw/WinnerRecorder.h"

#include "core/FileError.h"
#include "core/SysPublic.h"
#include "db/AuditFingerprint.h"
#include "db/Database.h"
#include "draw/HistoryBlocks.h"
#include "platform/Clock.h"

WinnerRecorder::WinnerRecorder(Database& db, QStringList& historyLines, QString historyFile,
                               const Clock& clock)
    : m_db(db), m_historyLines(historyLines), m_historyFile(std::move(historyFile)), m_clock(clock)
{
}

int WinnerRecorder::nextBatchNo(Database& db, int prizeIndex)
{
    Statement query = db.prepare(QStringLiteral("SELECT max(BatchNo) FROM Winners WHERE PrizeID = :prize"));
    query.bind(":prize", prizeIndex);
    // max() over no rows gives NULL, so a prize without winners starts at round 1; a highest round
    // of 3 gives 4.
    if (!query.step() || query.isNull(0))
        return 1;
    return query.columnInt(0) + 1;
}

WinnerRecorder::Result WinnerRecorder::record(const RoundRecord& round)
{
    return record(round, nullptr);
}

WinnerRecorder::Result WinnerRecorder::record(const RoundRecord& round, const AuditTrail::RoundAudit* audit)
{
    const QDateTime now = m_clock.now();
    // The audit record's bulk needs no database: built before the transaction.
    const QByteArray auditWinners = audit ? AuditTrail::encodeWinners(*audit) : QByteArray();
    Result result;
    {
        Transaction transaction = m_db.transaction();
        // The round number is read inside the transaction, so a rollback leaves no trace of the
        // round.
        result.batchNo = nextBatchNo(m_db, round.prizeIndex);
        Statement insert = m_db.prepare(QStringLiteral(
            "INSERT INTO Winners (PrizeID, Prize, PrizeName, Added, DateTime, Number, BatchNo) "
            "VALUES (:PrizeID, :Prize, :PrizeName, :Added, :DateTime, :Number, :BatchNo)"));
        insert.bind(":PrizeID", round.prizeIndex);
        insert.bind(":Prize", round.prizeName);
        insert.bind(":PrizeName", round.itemName);
        insert.bind(":Added", round.added);
        // One moment for the whole round, as the log shows it.
        insert.bind(":DateTime", now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        insert.bind(":BatchNo", result.batchNo);
        // The bindings other than :Number stay set; each pass rebinds only the number and resets
        // the statement for the next entry.
        const int numberIndex = insert.parameterIndex(":Number");
        for (const QString& number : round.numbers) {
            insert.bind(numberIndex, number);
            insert.run();
            insert.reset();
        }
        if (audit)
            result.auditHash = AuditTrail::appendRound(m_db, round.prizeIndex, round.prizeName,
                                                       result.batchNo, round.added, *audit, auditWinners, now);
        transaction.commit();
    }

    // The log block is added only after the commit, so a database failure leaves the log lines
    // untouched.
    m_historyLines += HistoryBlocks::roundBlock(round.prizeName, result.batchNo, round.numbers,
                                                round.added, now, AuditFingerprint::of(result.auditHash));
    HistoryBlocks::trim(m_historyLines);
    try {
        // The rows are already committed here; a save failure is returned instead of thrown, and
        // the block waits in the lines for the next save.
        SaveHistoryLines(m_historyLines, m_historyFile);
    } catch (const FileError& e) {
        result.historyError = e.message();
    }
    return result;
}
