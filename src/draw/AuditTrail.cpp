/*
 * Writes and reads the draw's audit data in the database: a hash-chained trail of JSON records
 * and, for each candidate load, a compressed snapshot of its rows, its commitment and later its
 * seed. Each record is built as compact JSON with sorted keys and given the next sequence number
 * and the previous record's hash. It is then hashed with BLAKE2b and inserted inside one
 * transaction, so the hash covers exactly the stored text. Round records splice in a winners array
 * encoded beforehand as their last member, written by hand into a buffer sized for the worst case.
 * Snapshots are delta-encoded text, zlib-compressed with a length prefix and base64-encoded;
 * decodeSnapshot reverses each step.
 */
#include "draw/AuditTrail.h"

#include "db/Database.h"
#include "draw/CandidateSet.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <libdeflate.h>
#include <sodium.h>

#include <cstring>
#include <new>

namespace AuditTrail {

QByteArray genesisHash()
{
    // Sixty-four characters, the same length as a hashHex digest, so the first record's "prev" has
    // the same shape as every later one.
    return QByteArray(64, '0');
}

QByteArray hashHex(QByteArrayView data)
{
    // Until libsodium is initialised BLAKE2b runs its portable code, several times
    // slower than the vectorised one it picks then (records are hundreds of KB).
    static const bool initialised = sodium_init() >= 0;
    Q_UNUSED(initialised);
    // No key is passed (nullptr, 0), so this is plain BLAKE2b; the 32 bytes become 64 lower-case
    // hex characters.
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
    // Negates without overflow. For the smallest qint64, value + 1 can still be negated, and
    // adding 1 back in unsigned arithmetic gives 9223372036854775808. For -42, rest is 42 and a
    // '-' is written first.
    quint64 rest = value < 0 ? quint64(-(value + 1)) + 1 : quint64(value);
    if (value < 0)
        *at++ = '-';
    // Digits come out least significant first, so they are collected and then copied back in
    // reverse. The do-while writes "0" for zero. At most a sign and 19 digits are written.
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
    // The first pass sizes the buffer for the worst case of each row: a delta of up to 20
    // characters, a tab and a newline. The second pass writes the rows, and the buffer is then cut
    // to what was written.
    qsizetype size = 0;
    for (int row = 0; row < rows.size(); ++row)
        size += rows.numberUtf8(row).size() + 22;   // delta, tab, number, line end
    QByteArray text(size, Qt::Uninitialized);
    char* at = text.data();
    qint64 previous = 0;
    for (int row = 0; row < rows.size(); ++row) {
        const QByteArrayView number = rows.numberUtf8(row);
        // Each line holds the ID minus the previous one, starting from 0. IDs 5, 7 and 12 with
        // numbers A, B and C give "5\tA\n2\tB\n5\tC\n".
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
    // Four bytes are left free at the front for the length header. The stream is written after
    // them into space sized by libdeflate's worst-case bound, so compression cannot run out of
    // room; the buffer is then cut to the size it reports.
    QByteArray packed(4 + qsizetype(libdeflate_zlib_compress_bound(compressor, std::size_t(text.size()))),
                      Qt::Uninitialized);
    const std::size_t size = libdeflate_zlib_compress(compressor, text.constData(), std::size_t(text.size()),
                                                      packed.data() + 4, std::size_t(packed.size() - 4));
    libdeflate_free_compressor(compressor);
    packed.truncate(4 + qsizetype(size));
    // The header is the uncompressed length, big-endian, which is the layout qUncompress expects
    // before the zlib stream, so decodeSnapshot can unpack it with Qt alone.
    const quint32 length = quint32(text.size());   // first, big-endian
    for (int i = 0; i < 4; ++i)
        packed[i] = char((length >> (24 - 8 * i)) & 0xff);
    // Base64 keeps the snapshot as plain ASCII for the Snapshot column and for the hash taken in
    // storeSnapshot.
    return packed.toBase64();
}

std::vector<std::pair<qint64, QString>> decodeSnapshot(const QByteArray& snapshot)
{
    std::vector<std::pair<qint64, QString>> rows;
    // Undoes encodeSnapshot in reverse order: first base64, then the length-prefixed zlib stream.
    const QByteArray text = qUncompress(QByteArray::fromBase64(snapshot));
    qint64 id = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype tab = text.indexOf('\t', at);
        const qsizetype end = text.indexOf('\n', at);
        // A line with no tab before its newline, or a last line without a newline, makes the whole
        // snapshot count as damaged: the result is an empty vector, never a partial one.
        if (tab < 0 || end < tab)
            return {};
        bool ok = false;
        // Deltas are summed back into IDs, so 5, 2, 5 give 5, 7, 12. A delta that does not parse
        // as a number also yields an empty result.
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
    // The row is inserted with an empty snapshot, so that its ID exists and the commitment is
    // recorded before the snapshot is built; storeSnapshot fills the snapshot in later.
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO AuditLoads (PrizeID, Commitment, RowCount, Snapshot) "
        "VALUES (:prize, :commitment, :rows, '')"));
    insert.bind(":prize", prizeIndex);
    insert.bind(":commitment", QString::fromLatin1(commitment));
    insert.bind(":rows", rowCount);
    insert.run();
    // The new row's ID is the load ID that storeSnapshot and endLoad take and that round records
    // carry as "load".
    return db.lastInsertId();
}

QByteArray storeSnapshot(Database& db, qint64 loadId, const QByteArray& snapshot)
{
    Statement update = db.prepare(QStringLiteral("UPDATE AuditLoads SET Snapshot = :snapshot WHERE ID = :id"));
    update.bindUtf8(update.parameterIndex(":snapshot"), snapshot);   // megabytes: no round trip through UTF-16
    update.bind(":id", loadId);
    update.run();
    // The hash is taken over the base64 text exactly as stored, not over the decoded rows.
    return hashHex(snapshot);
}

qint64 beginLoad(Database& db, int prizeIndex, const CandidateSet& set, QByteArray* snapshotHash)
{
    // The insert and the snapshot are committed together. The hash is handed out only after the
    // commit, and a null snapshotHash is allowed.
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
    // The Seed IS NULL condition makes a second call for the same load change nothing, so the
    // first seed written stays. The seed is stored as hex text.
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
    // The highest Seq is the chain's tail. With no records yet, the next record gets Seq 1 and the
    // genesis hash as "prev".
    Statement query = db.prepare(QStringLiteral("SELECT Seq, Hash FROM AuditTrail ORDER BY Seq DESC LIMIT 1"));
    if (!query.step())
        return {0, genesisHash()};
    return {query.columnInt64(0), query.columnText(1).toLatin1()};
}

// Writes `text` at `at` as a JSON string: quotes, backslashes and control characters
// escaped (\u00xx), the rest UTF-8 as QString::toUtf8 writes it (a lone surrogate as
// '?'). Takes at most six bytes per UTF-16 unit and two for the quotes; returns the end.
char* writeJsonString(char* at, QStringView text)
{
    static constexpr char hex[] = "0123456789abcdef";
    *at++ = '"';
    const char16_t* unit = text.utf16();
    const char16_t* const end = unit + text.size();
    for (; unit != end; ++unit) {
        const char16_t u = *unit;
        if (u < 0x80) {
            if (u == '"' || u == '\\') {
                *at++ = '\\';
                *at++ = char(u);
            } else if (u < 0x20) {
                std::memcpy(at, "\\u00", 4);
                at[4] = hex[u >> 4];
                at[5] = hex[u & 0xf];
                at += 6;
            } else {
                *at++ = char(u);
            }
        } else if (u < 0x800) {
            *at++ = char(0xc0 | (u >> 6));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (!QChar::isSurrogate(u)) {
            *at++ = char(0xe0 | (u >> 12));
            *at++ = char(0x80 | ((u >> 6) & 0x3f));
            *at++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isHighSurrogate(u) && unit + 1 != end && QChar::isLowSurrogate(unit[1])) {
            // A high surrogate followed by a low one is a single code point above U+FFFF, written
            // as four bytes. The pre-increment consumes the low half so that the loop does not see
            // it again. U+1F600 (D83D DE00) becomes F0 9F 98 80.
            const char32_t c = QChar::surrogateToUcs4(u, *++unit);
            *at++ = char(0xf0 | (c >> 18));
            *at++ = char(0x80 | ((c >> 12) & 0x3f));
            *at++ = char(0x80 | ((c >> 6) & 0x3f));
            *at++ = char(0x80 | (c & 0x3f));
        } else {
            *at++ = '?';
        }
    }
    *at++ = '"';
    return at;
}

// Appends a record: `fields` with the chain's fields, compact with sorted keys, then
// `lastMember` (",\"key\":value" for a key that sorts after every other) before the
// closing brace.
QByteArray appendRecord(Database& db, const QString& kind, const QJsonObject& fields, const QDateTime& time,
                        QByteArrayView lastMember)
{
    Transaction transaction = db.transaction();
    // The tail is read inside the same transaction as the insert, so the new Seq and "prev" come
    // from the state being written to.
    const Tail tail = lastRecord(db);
    QJsonObject record = fields;
    // These are inserted after the caller's fields, so any caller field named seq, prev, kind or
    // time is replaced.
    record.insert(QStringLiteral("seq"), tail.seq + 1);
    record.insert(QStringLiteral("prev"), QString::fromLatin1(tail.hash));
    record.insert(QStringLiteral("kind"), kind);
    record.insert(QStringLiteral("time"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // Keys come out sorted and without spaces: the text hashed is the text stored.
    QByteArray text = QJsonDocument(record).toJson(QJsonDocument::Compact);
    // The object always holds at least the four chain keys, so dropping its closing brace and
    // appending a member that starts with a comma keeps the JSON valid. The member must sort after
    // every key for the keys to stay sorted, as "winners" does after "window" and "time".
    if (!lastMember.isEmpty()) {
        text.reserve(text.size() + lastMember.size());
        text.chop(1);
        text += lastMember;
        text += '}';
    }
    // This hash becomes the next record's "prev" and is also returned to the caller.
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
    // EXISTS yields one row holding 0 or 1; a failed step counts as no trail.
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
    // Only the kind differs between making winners void and making them valid again; the fields
    // are the same.
    return appendAuditEvent(db, voided ? QStringLiteral("void") : QStringLiteral("unvoid"), fields, time);
}

QByteArray encodeWinners(const RoundAudit& audit)
{
    // Written straight into one buffer sized for the worst case: a round of ten
    // thousand winners is recorded in the time the draw allows it.
    static constexpr char open[] = ",\"winners\":[";
    static constexpr char number[] = "{\"number\":";
    static constexpr char step[] = ",\"step\":";
    static constexpr char rule[] = ",\"rule\":";
    // The bound covers the opening text and the closing bracket. For each winner it adds 64 bytes
    // for the fixed keys, quotes, braces, comma and up to 20 step characters, plus six bytes per
    // UTF-16 unit of number and rule, the most writeJsonString takes per unit.
    qsizetype bound = sizeof(open) + 2;
    for (const Winner& winner : audit.winners)
        bound += 64 + 6 * (winner.number.size() + winner.rule.size());   // keys, quotes, 20 digits
    QByteArray text(bound, Qt::Uninitialized);
    char* at = text.data();
    std::memcpy(at, open, sizeof(open) - 1);
    at += sizeof(open) - 1;
    // With winner A1 at step 42 and winner B2 by rule quota, the output is
    // ,"winners":[{"number":"A1","step":42},{"number":"B2","rule":"quota"}]; with no winners it is
    // ,"winners":[].
    for (std::size_t i = 0; i < audit.winners.size(); ++i) {
        const Winner& winner = audit.winners[i];
        if (i > 0)
            *at++ = ',';
        std::memcpy(at, number, sizeof(number) - 1);
        at = writeJsonString(at + sizeof(number) - 1, winner.number);
        // A winner with a rule gets the rule and no step; only a winner without a rule gets its
        // step.
        if (winner.rule.isEmpty()) {
            std::memcpy(at, step, sizeof(step) - 1);
            at = appendDecimal(at + sizeof(step) - 1, winner.step);
        } else {
            std::memcpy(at, rule, sizeof(rule) - 1);
            at = writeJsonString(at + sizeof(rule) - 1, winner.rule);
        }
        *at++ = '}';
    }
    *at++ = ']';
    Q_ASSERT(at - text.constData() <= bound);
    text.truncate(at - text.constData());
    return text;
}

QByteArray appendRound(Database& db, int prizeIndex, const QString& prizeName, int batchNo, bool added,
                       const RoundAudit& audit, const QDateTime& time)
{
    // Encodes the winners inside this call, before appendRecord opens its transaction.
    return appendRound(db, prizeIndex, prizeName, batchNo, added, audit, encodeWinners(audit), time);
}

QByteArray appendRound(Database& db, int prizeIndex, const QString& prizeName, int batchNo, bool added,
                       const RoundAudit& audit, QByteArrayView encodedWinners, const QDateTime& time)
{
    // "winners" sorts after every other key: it goes last, already encoded.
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
    // Kind "round", with the encoded winners spliced in last by appendRecord. The returned value
    // is that record's hash.
    return appendRecord(db, QStringLiteral("round"), fields, time, encodedWinners);
}

} // namespace AuditTrail
