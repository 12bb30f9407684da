#pragma once

#include <QString>

#include <stdexcept>

struct TSettings;

// Stored passwords. A stored value is either empty (no password), a salted Argon2id
// hash in the library's own text form (it begins with "$argon2"), or a plain legacy
// value from an older settings file, which is still accepted until it is re-stored.
namespace PasswordHash {

// Thrown when a hash cannot be made (the hash needs tens of megabytes of memory).
struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool isHashed(const QString& stored);

// A fresh salted hash of `plain` (UTF-8). Throws Error when it cannot be made.
QString hash(const QString& plain);

// True when `typed` is the password `stored` holds, exactly and case-sensitively.
// An empty stored value holds no password and matches nothing. Both forms are compared
// in constant time.
bool matches(const QString& typed, const QString& stored);

// Replaces a plain legacy password by its hash; empty and hashed values stay as they
// are. When the hash cannot be made the plain value stays, so nothing is lost.
QString upgraded(const QString& stored);

// Upgrades both passwords of the record; true when one changed (the caller saves).
bool upgradeStoredPasswords(TSettings& record);

} // namespace PasswordHash
