/*
 * Checks the audit trail against the database and reports one Line per trail record, plus one for
 * each stored winner round that has no record. verify reads every load and every stored winner
 * round first, then walks AuditTrail in Seq order. For each record it checks the hash, the
 * sequence and the link to the previous record, and it replays round records through replayRound.
 * That replay uses each load's cached seed check and per-pass orders. The walk also tracks which
 * rounds are expected and which numbers are void, and these are compared with the Winners rows
 * once the walk ends. exportJsonLines writes the same three tables out for checking outside the
 * program.
 */
#include "draw/AuditVerifier.h"

#include "db/Database.h"
#include "draw/AuditTrail.h"
#include "draw/CandidateSet.h"
#include "draw/ChaChaStream.h"

#include <QIODevice>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <map>
#include <set>

namespace AuditVerifier {

namespace {

// One AuditLoads row, together with the results of checking it, which are cached so that many
// round records sharing a load verify it only once.
struct Load {
    int prize = 0;
    QByteArray commitment, seedHex, snapshot;
    int rows = 0;
    // Filled on first use.
    bool checked = false;
    // Empty when the load passed checkLoad; otherwise it holds the first fault, which every round
    // of this load then reports.
    QString fault;
    // The decoded snapshot; replay reads `.second` of an entry as the number at that row index.
    std::vector<std::pair<qint64, QString>> snapshotRows;
    // Pass orders keyed by pass number, built on demand by passOrder so that only the passes a
    // round touched are shuffled.
    std::map<qint64, std::vector<quint32>> passes;
};

// Keyed by load ID, which is the value a round record names in its "load" field.
std::map<qint64, Load> readLoads(Database& db)
{
    std::map<qint64, Load> loads;
    Statement query = db.prepare(
        QStringLiteral("SELECT ID, PrizeID, Commitment, Seed, RowCount, Snapshot FROM AuditLoads"));
    while (query.step()) {
        Load& load = loads[query.columnInt64(0)];
        load.prize = query.columnInt(1);
        load.commitment = query.columnText(2).toLatin1();
        // A NULL Seed leaves seedHex empty, and checkLoad turns that into a fault rather than
        // replaying with an empty key.
        load.seedHex = query.isNull(3) ? QByteArray() : query.columnText(3).toLatin1();
        load.rows = query.columnInt(4);
        load.snapshot = query.columnText(5).toLatin1();
    }
    return loads;
}

// Runs once per load. The seed must be present, its BLAKE2b commitment (taken over the raw bytes,
// not the hex) must equal the stored one, and the snapshot must decode to exactly RowCount rows.
// That last check is what lets indexes from a pass order, which all lie below rows, index
// snapshotRows.
void checkLoad(Load& load)
{
    if (load.checked)
        return;
    load.checked = true;
    if (load.seedHex.isEmpty()) {
        load.fault = QStringLiteral("种子尚未公布");
        return;
    }
    if (LoadSeed::commitment(QByteArray::fromHex(load.seedHex)) != load.commitment) {
        load.fault = QStringLiteral("种子与承诺不符");
        return;
    }
    load.snapshotRows = AuditTrail::decodeSnapshot(load.snapshot);
    if (int(load.snapshotRows.size()) != load.rows)
        load.fault = QStringLiteral("候选名单快照损坏");
}

// Returns a reference into the std::map, which stays valid when later passes are inserted because
// map nodes never move.
const std::vector<quint32>& passOrder(Load& load, qint64 pass)
{
    auto found = load.passes.find(pass);
    if (found == load.passes.end())
        found = load.passes.emplace(pass, CandidateSet::passOrder(QByteArray::fromHex(load.seedHex), pass,
                                                                  load.rows)).first;
    return found->second;
}

using RoundKey = std::pair<int, int>;   // prize, round

// A round's winner rows: every number in ID order, and those marked void.
struct StoredRound {
    QStringList numbers;
    QStringList voided;
};

// Rows with a NULL BatchNo are left out. Numbers keep ID order, so the comparison in verify is
// order-sensitive.
std::map<RoundKey, StoredRound> databaseRounds(Database& db)
{
    std::map<RoundKey, StoredRound> rounds;
    Statement query = db.prepare(QStringLiteral(
        "SELECT PrizeID, BatchNo, Number, Invalid FROM Winners WHERE BatchNo IS NOT NULL ORDER BY ID"));
    while (query.step()) {
        StoredRound& round = rounds[{query.columnInt(0), query.columnInt(1)}];
        round.numbers << query.columnText(2);
        if (query.columnBool(3))
            round.voided << query.columnText(2);
    }
    return rounds;
}

// Takes the list by value so that callers can sort a copy inline.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

QString roundSubject(const QString& prizeName, int round)
{
    return QStringLiteral("%1 第%2轮").arg(prizeName).arg(round);
}

// The replay of one round record; empty when it agrees, else the first mismatch.
QString replayRound(const QJsonObject& record, std::map<qint64, Load>& loads, QString& verdict)
{
    const auto found = loads.find(qint64(record.value(QStringLiteral("load")).toDouble()));
    if (found == loads.end())
        return QStringLiteral("缺少候选加载记录");
    Load& load = found->second;
    // The commitment and the snapshot hash are compared before checkLoad, so a record that
    // disagrees with its load fails even when the load itself is sound.
    if (record.value(QStringLiteral("commitment")).toString().toLatin1() != load.commitment)
        return QStringLiteral("承诺与加载记录不符");
    if (record.value(QStringLiteral("snapshot")).toString().toLatin1() != AuditTrail::hashHex(load.snapshot))
        return QStringLiteral("候选名单快照被修改");
    checkLoad(load);
    if (!load.fault.isEmpty())
        return load.fault;
    const QJsonObject window = record.value(QStringLiteral("window")).toObject();
    const qint64 start = qint64(window.value(QStringLiteral("start")).toDouble());
    const qint64 visited = qint64(window.value(QStringLiteral("visited")).toDouble());
    std::set<qint64> steps;
    verdict = QStringLiteral("ok");
    for (const QJsonValue& value : record.value(QStringLiteral("winners")).toArray()) {
        const QJsonObject winner = value.toObject();
        const QString number = winner.value(QStringLiteral("number")).toString();
        const QString rule = winner.value(QStringLiteral("rule")).toString();
        // Winners placed by designation or quota are not replayed from the window. "designated"
        // outranks "quota" in the verdict: rules quota, designated, quota end as "designated".
        if (rule == QStringLiteral("designated") || rule == QStringLiteral("quota")) {
            if (verdict != QStringLiteral("designated"))
                verdict = rule;
            continue;
        }
        if (!winner.contains(QStringLiteral("step")))
            return QStringLiteral("中奖号码 %1 不是由抽奖窗口得出").arg(number);
        const qint64 step = qint64(winner.value(QStringLiteral("step")).toDouble());
        // Each step must lie inside the stopped window, with start=20 and visited=5 allowing
        // 20..24, and no step may repeat. The rows==0 test also keeps the division below from
        // dividing by zero.
        if (step < start || step >= start + visited || !steps.insert(step).second || load.rows == 0)
            return QStringLiteral("中奖号码 %1 的位置 %2 不在停止的窗口内").arg(number).arg(step);
        // A step splits into a pass and a position: with 10 rows, step 23 is position 3 of pass 2.
        // That position in the pass order gives the snapshot row, whose number must match the
        // record.
        const std::vector<quint32>& order = passOrder(load, step / load.rows);
        const QString& expected = load.snapshotRows[order[std::size_t(step % load.rows)]].second;
        if (expected != number)
            return QStringLiteral("位置 %1 应为 %2，记录为 %3").arg(step).arg(expected, number);
    }
    return {};
}

} // namespace

std::vector<Line> verify(Database& db)
{
    std::map<qint64, Load> loads = readLoads(db);
    const std::map<RoundKey, StoredRound> stored = databaseRounds(db);
    std::map<RoundKey, std::size_t> lineOfRound;   // the record line that covers a round
    std::map<RoundKey, QStringList> recorded;
    std::map<RoundKey, QSet<QString>> voided;      // by the void and unvoid records

    std::vector<Line> lines;
    // The chain starts from the genesis hash, so the first record's "prev" must equal it.
    QByteArray previous = AuditTrail::genesisHash();
    qint64 expectedSeq = 1;
    Statement query = db.prepare(QStringLiteral("SELECT Seq, Record, Hash FROM AuditTrail ORDER BY Seq"));
    while (query.step()) {
        Line line;
        line.seq = query.columnInt64(0);
        const QByteArray text = query.columnText(1).toUtf8();
        const QByteArray hash = query.columnText(2).toLatin1();
        const QJsonObject record = QJsonDocument::fromJson(text).object();
        const QString kind = record.value(QStringLiteral("kind")).toString();
        // A missing prize reads as -1 and a missing round as 0, which the restart/undo rule below
        // treats as "all prizes" and "all rounds".
        const int prize = record.value(QStringLiteral("prize")).toInt(-1);
        const int round = record.value(QStringLiteral("round")).toInt();
        line.subject = kind == QStringLiteral("round")
            ? roundSubject(record.value(QStringLiteral("prizeName")).toString(), round)
            : kind;
        QString fault;
        // Only the first failing check is kept. A record whose hash fails is not replayed, and its
        // round is not marked as expected.
        if (AuditTrail::hashHex(text) != hash)
            fault = QStringLiteral("记录被修改");
        else if (line.seq != expectedSeq || qint64(record.value(QStringLiteral("seq")).toDouble()) != line.seq)
            fault = QStringLiteral("记录序号不连续（缺失或调换）");
        else if (record.value(QStringLiteral("prev")).toString().toLatin1() != previous)
            fault = QStringLiteral("与前一条记录的链接断开");
        QString verdict = QStringLiteral("ok");
        if (fault.isEmpty() && kind == QStringLiteral("round")) {
            fault = replayRound(record, loads, verdict);
            QStringList numbers;
            for (const QJsonValue& winner : record.value(QStringLiteral("winners")).toArray())
                numbers << winner.toObject().value(QStringLiteral("number")).toString();
            recorded[{prize, round}] = numbers;
            // A new round record for the same prize and round starts that round's void marks
            // afresh.
            voided.erase({prize, round});
            // Recorded before the push_back below, so the index is the position this line is about
            // to take.
            lineOfRound[{prize, round}] = lines.size();
        } else if (fault.isEmpty() && (kind == QStringLiteral("void") || kind == QStringLiteral("unvoid"))) {
            QSet<QString>& marks = voided[{prize, round}];
            for (const QJsonValue& number : record.value(QStringLiteral("numbers")).toArray()) {
                if (kind == QStringLiteral("void"))
                    marks.insert(number.toString());
                else
                    marks.remove(number.toString());
            }
        } else if (fault.isEmpty() && (kind == QStringLiteral("restart") || kind == QStringLiteral("undo"))) {
            // Winner rows taken back on purpose: earlier rounds of that prize (all
            // prizes for -1; one round when given) are no longer expected.
            const auto withdrawn = [prize, round](const RoundKey& key) {
                return (prize < 0 || key.first == prize) && (round == 0 || key.second == round);
            };
            std::erase_if(recorded, [&](const auto& item) { return withdrawn(item.first); });
            std::erase_if(voided, [&](const auto& item) { return withdrawn(item.first); });
        }
        line.ok = fault.isEmpty();
        line.verdict = line.ok ? verdict : fault;
        lines.push_back(line);
        // The stored hash is chained even when this line failed. An edited record text therefore
        // flags only its own line, and a sequence gap flags only the record after it.
        previous = hash;
        expectedSeq = line.seq + 1;
    }

    // The database's winners must be exactly the replayed ones, void where the trail
    // voided them.
    for (const auto& [key, numbers] : recorded) {
        const auto found = stored.find(key);
        // A round with no Winners rows compares as empty, so it fails unless the record listed no
        // winners.
        const StoredRound rows = found == stored.end() ? StoredRound() : found->second;
        Line& line = lines[lineOfRound[key]];
        // A line that already failed keeps its first fault instead of adding a database mismatch.
        if (!line.ok)
            continue;
        const auto marks = voided.find(key);
        const QStringList expectedVoid =
            sorted(marks == voided.end() ? QStringList() : QStringList(marks->second.cbegin(), marks->second.cend()));
        if (rows.numbers != numbers) {
            line.ok = false;
            line.verdict = QStringLiteral("数据库中的中奖者与记录不符（%1 / %2）")
                               .arg(rows.numbers.join(QLatin1Char(',')), numbers.join(QLatin1Char(',')));
        } else if (sorted(rows.voided) != expectedVoid) {
            line.ok = false;
            line.verdict = QStringLiteral("数据库中的作废标记与记录不符（%1 / %2）")
                               .arg(sorted(rows.voided).join(QLatin1Char(',')), expectedVoid.join(QLatin1Char(',')));
        }
    }
    // Rounds without a record are reported only when a trail exists, so an empty database or trail
    // yields no lines at all.
    if (!lines.empty()) {
        for (const auto& [key, rows] : stored) {
            // lineOfRound also covers rounds later withdrawn by restart or undo, so their leftover
            // rows are not reported as missing a record.
            if (recorded.count(key) || lineOfRound.count(key))
                continue;
            Line line;
            line.subject = QStringLiteral("奖项%1 第%2轮").arg(key.first).arg(key.second);
            line.verdict = QStringLiteral("没有审计记录");
            line.ok = false;
            lines.push_back(line);
        }
    }
    return lines;
}

// True for an empty list.
bool allOk(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        if (!line.ok)
            return false;
    return true;
}

QString format(const Line& line)
{
    // Subject and verdict are substituted in one arg call, so a "%" sequence inside the subject is
    // not replaced again.
    return QStringLiteral("#%1 %2: %3").arg(line.seq).arg(line.subject, line.verdict);
}

// Writes compact JSON, one object per line, in a fixed order: loads by ID, then records by Seq,
// then winner rounds by prize and round. Record text goes out as a string exactly as stored, so
// its hash can be recomputed from the export.
void exportJsonLines(Database& db, QIODevice& out)
{
    const auto write = [&out](const QJsonObject& object) {
        out.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
        out.write("\n");
    };
    Statement loads = db.prepare(QStringLiteral(
        "SELECT ID, PrizeID, Commitment, Seed, RowCount, Snapshot FROM AuditLoads ORDER BY ID"));
    while (loads.step())
        write({{QStringLiteral("type"), QStringLiteral("load")},
               {QStringLiteral("id"), loads.columnInt64(0)},
               {QStringLiteral("prize"), loads.columnInt(1)},
               {QStringLiteral("commitment"), loads.columnText(2)},
               {QStringLiteral("seed"), loads.isNull(3) ? QJsonValue() : QJsonValue(loads.columnText(3))},
               {QStringLiteral("rows"), loads.columnInt(4)},
               {QStringLiteral("snapshot"), loads.columnText(5)}});
    Statement records = db.prepare(QStringLiteral("SELECT Seq, Record, Hash FROM AuditTrail ORDER BY Seq"));
    while (records.step())
        write({{QStringLiteral("type"), QStringLiteral("record")},
               {QStringLiteral("seq"), records.columnInt64(0)},
               {QStringLiteral("record"), records.columnText(1)},
               {QStringLiteral("hash"), records.columnText(2)}});
    for (const auto& [key, round] : databaseRounds(db))
        write({{QStringLiteral("type"), QStringLiteral("winners")},
               {QStringLiteral("prize"), key.first},
               {QStringLiteral("round"), key.second},
               {QStringLiteral("numbers"), QJsonArray::fromStringList(round.numbers)},
               {QStringLiteral("void"), QJsonArray::fromStringList(round.voided)}});
}

} // namespace AuditVerifier
