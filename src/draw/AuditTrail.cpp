#include "draw/AuditTrail.h"

#include "db/Database.h"
#include "draw/CandidateSet.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <libdeflate.h>
#include <sodium.h>

#include <cstring>
#include <new>
#include <new>

namespace AuditTrail {

QByteArray genesisHash()
{
    return QByteArray(64, '0');
}

QByteArray hashHex(QByteArrayView data)
{
    unsigned char digest[32];
    crypto_generichash(digest, sizeof(digest), reinterpret_cast<const unsigned char*>(data.data()),
                       static_cast<unsigned long long>(data.size()), nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof(digest)).toHex();
}

namespace {

char* appendDecimal(char* at, qint64 value)
{
    char digits[20];
    int count = 0;
    quint64 rest = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    if (value < 0)
        *at++ = '-';
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    while (count > 0)
        *at++ = digits[--count];
    return at;
}

// The snapshot's text, written straight into one buffer (no allocation per row).
QByteArray snapshotText(const CandidateRows& rows)
{
    qsizetype size = 0;
    for (int row = 0; row < rows.size(); ++row)
        size += rows.numberUtf8(row).size() + 22;   // delta, tab, number, line end
    QByteArray text(size, Qt::Uninitialized);
    char* at = text.data();
    qint64 previous = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QByteArrayView number = rows.numberUtf8(row);
        at = appendDecimal(at, rows.id(row) - previous);
        *at++ = '\t';
        std::memcpy(at, number.data(), std::size_t(number.size()));
        at += number.size();
        *at++ = '\n';
        previous = rows.id(row);
    }
    text.truncate(at - text.data());
    return text;
}

} // namespace

QByteArray encodeSnapshot(const CandidateRows& rows)
{
    const QByteArray text = snapshotText(rows);
    // A zlib stream at the fastest level, made by libdeflate (a few times faster than
    // zlib itself: a million rows take tens of milliseconds and still compress to a
    // few MB). Any zlib inflater reads it.
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(1);
    if (!compressor)
        throw std::bad_alloc();
    QByteArray packed(4 + qsizetype(libdeflate_zlib_compress_bound(compressor, std::size_t(text.size()))),
                      Qt::Uninitialized);
    const std::size_t size = libdeflate_zlib_compress(compressor, text.constData(), std::size_t(text.size()),
                                                      packed.data() + 4, std::size_t(packed.size() - 4));
    libdeflate_free_compressor(compressor);
    packed.truncate(4 + qsizetype(size));
    const quint32 length = quint32(text.size());   // first, big-endian
    for (int i = 0; i < 4; ++i)
        packed[i] = char((length >> (24 - 8 * i)) & 0xff);
    return packed.toBase64();
}

std::vector<std::pair<qint64, QString>> decodeSnapshot(const QByteArray& snapshot)
{
    std::vector<std::pair<qint64, QString>> rows;
    const QByteArray text = qUncompress(QByteArray::fromBase64(snapshot));
    qint64 id = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype tab = text.indexOf('\t', at);
        const qsizetype end = text.indexOf('\n', at);
        if (tab < 0 || end < tab)
            return {};
        bool ok = false;
        id += text.mid(at, tab - at).toLongLong(&ok);
        if (!ok)
            return {};
        rows.emplace_back(id, QString::fromUtf8(text.mid(tab + 1, end - tab - 1)));
        at = end + 1;
    }
    return rows;
}

qint64 recordLoad(Database& db, int prizeIndex, const QByteArray& commitment, int rowCount)
{
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO AuditLoads (PrizeID, Commitment, RowCount, Snapshot) "
        "VALUES (:prize, :commitment, :rows, '')"));
    insert.bind(":prize", prizeIndex);
    insert.bind(":commitment", QString::fromLatin1(commitment));
    insert.bind(":rows", rowCount);
    insert.run();
    return db.lastInsertId();
}

QByteArray storeSnapshot(Database& db, qint64 loadId, const QByteArray& snapshot)
{
    Statement update = db.prepare(QStringLiteral("UPDATE AuditLoads SET Snapshot = :snapshot WHERE ID = :id"));
    update.bindUtf8(update.parameterIndex(":snapshot"), snapshot);   // megabytes: no round trip through UTF-16
    update.bind(":id", loadId);
    update.run();
    return hashHex(snapshot);
}

qint64 beginLoad(Database& db, int prizeIndex, const CandidateSet& set, QByteArray* snapshotHash)
{
    Transaction transaction = db.transaction();
    const qint64 id = recordLoad(db, prizeIndex, set.commitment(), set.size());
    const QByteArray hash = storeSnapshot(db, id, encodeSnapshot(set.rows()));
    transaction.commit();
    if (snapshotHash)
        *snapshotHash = hash;
    return id;
}

void endLoad(Database& db, qint64 loadId, const QByteArray& seed)
{
    Statement update = db.prepare(
        QStringLiteral("UPDATE AuditLoads SET Seed = :seed WHERE ID = :id AND Seed IS NULL"));
    update.bind(":seed", QString::fromLatin1(seed.toHex()));
    update.bind(":id", loadId);
    update.run();
}

namespace {

struct Tail {
    qint64 seq = 0;
    QByteArray hash;
};

Tail lastRecord(Database& db)
{
    Statement query = db.prepare(QStringLiteral("SELECT Seq, Hash FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
    if (!query.step())
        return {0, genesisHash()};
    return {query.columnInt64(0), query.columnText(1).toLatin1()};
}

// A JSON string: quotes, backslashes and control characters escaped, the rest UTF-8.
void appendJsonString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const char c : text.toUtf8()) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            out += "\\u00";
            out += "0123456789abcdef"[(c >> 4) & 0xf];
            out += "0123456789abcdef"[c & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

// Appends a record: `fields` with the chain's fields, compact with sorted keys, then
// `lastMember` (",\"key\":value" for a key that sorts after every other) before the
// closing brace.
QByteArray appendRecord(Database& db, const QString& kind, const QJsonObject& fields, const QDateTime& time,
                        const QByteArray& lastMember)
{
    Transaction transaction = db.transaction();
    const Tail tail = lastRecord(db);
    QJsonObject record = fields;
    record.insert(QStringLiteral("seq"), tail.seq + 1);
    record.insert(QStringLiteral("prev"), QString::fromLatin1(tail.hash));
    record.insert(QStringLiteral("kind"), kind);
    record.insert(QStringLiteral("time"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Keys come out sorted and without spaces: the text hashed is the text stored.
    QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    if (!lastMember.isEmpty()) {
        text.chop(1);
        text += lastMember;
        text += '}';
    }
    const QByteArray hash = hashHex(text);
    Statement insert = db.prepare(
        QStringLiteral("INSERT INTO AuditTrail (Seq, Record, Hash) VALUES (:seq, :record, :hash)"));
    insert.bind(":seq", tail.seq + 1);
    insert.bindUtf8(insert.parameterIndex(":record"), text);
    insert.bind(":hash", QString::fromLatin1(hash));
    insert.run();
    transaction.commit();
    return hash;
}

} // namespace

QByteArray appendAuditEvent(Database& db, const QString& kind, const QJsonObject& fields,
                            const QDateTime& time)
{
    return appendRecord(db, kind, fields, time, {});
}

bool inUse(Database& db)
{
    Statement query = db.prepare(QStringLiteral("SELECT EXISTS (SELECT 1 FROM AuditTrail)"));
    return query.step() && query.columnBool(0);
}

QByteArray appendVoid(Database& db, int prizeIndex, const QString& prizeName, int round,
                      const QStringList& numbers, bool voided, const QDateTime& time)
{
    const QJsonObject fields{
        {QStringLiteral("prize"), prizeIndex},
        {QStringLiteral("prizeName"), prizeName},
        {QStringLiteral("round"), round},
        {QStringLiteral("numbers"), QJsonArray::fromStringList(numbers)},
    };
    return appendAuditEvent(db, voided ? QStringLiteral("void") : QStringLiteral("unvoid"), fields, time);
}

QByteArray appendRound(Database& db, int prizeIndex, const QString& prizeName, int batchNo, bool added,
                       const RoundAudit& audit, const QDateTime& time)
{
    // Written directly: a round of ten thousand winners is recorded in the time the
    // draw allows it, and "winners" sorts after every other key.
    QByteArray winners = ",\"winners\":[";
    winners.reserve(qsizetype(audit.winners.size()) * 36 + 16);
    for (std::size_t i = 0; i < audit.winners.size(); ++i) {
        const Winner& winner = audit.winners[i];
        if (i > 0)
            winners += ',';
        winners += "{\"number\":";
        appendJsonString(winners, winner.number);
        if (winner.rule.isEmpty()) {
            winners += ",\"step\":";
            winners += QByteArray::number(winner.step);
        } else {
            winners += ",\"rule\":";
            appendJsonString(winners, winner.rule);
        }
        winners += '}';
    }
    winners += ']';
    const QJsonObject fields{
        {QStringLiteral("prize"), prizeIndex},
        {QStringLiteral("prizeName"), prizeName},
        {QStringLiteral("round"), batchNo},
        {QStringLiteral("added"), added},
        {QStringLiteral("load"), audit.loadId},
        {QStringLiteral("commitment"), QString::fromLatin1(audit.commitment)},
        {QStringLiteral("snapshot"), QString::fromLatin1(audit.snapshotHash)},
        {QStringLiteral("rows"), audit.rowCount},
        {QStringLiteral("window"), QJsonObject{{QStringLiteral("start"), audit.window.start},
                                               {QStringLiteral("visited"), audit.window.visited}}},
    };
    return appendRecord(db, QStringLiteral("round"), fields, time, winners);
}

} // namespace AuditTrail
