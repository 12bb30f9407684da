#pragma once

#include <QByteArrayView>
#include <QString>

#include <map>
#include <utility>

class Database;

// The short form of an audit record's hash that operator and audience can read out and
// compare later with the trail: its first eight hex digits.
namespace AuditFingerprint {

inline constexpr int kLength = 8;

// The fingerprint of a record hash (lower-case hex); empty for an empty or short hash.
QString of(QByteArrayView recordHash);

using RoundKey = std::pair<int, int>;   // prize index, round (BatchNo)

// The fingerprint of each round's latest round record. A round drawn again after an
// undo or a restart takes the fingerprint of its new record. Empty without a trail.
// Throws DbError.
std::map<RoundKey, QString> ofRounds(Database& db);

} // namespace AuditFingerprint
