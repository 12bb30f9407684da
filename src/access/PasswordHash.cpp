/*
 * Hashes and checks stored passwords with libsodium. hash makes an Argon2id string with the
 * interactive limits; matches checks against either that string or a legacy plain value; upgraded
 * and upgradeStoredPasswords replace plain values with hashes. The library is set up once, on
 * first use, and a failed setup or a failed hash throws Error.
 */
#include "access/PasswordHash.h"

#include "core/Settings.h"

#include <sodium.h>

namespace PasswordHash {

namespace {

void ensureSodium()
{
    // The static is set up only once, so a failed init is remembered and every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw Error("密码模块无法初始化");
}

// Plain values are compared through fixed-size digests, so the comparison takes the
// same time whatever the texts hold and however long they are.
bool sameText(const QByteArray& a, const QByteArray& b)
{
    unsigned char da[crypto_generichash_BYTES];
    unsigned char db[crypto_generichash_BYTES];
    crypto_generichash(da, sizeof da, reinterpret_cast<const unsigned char*>(a.constData()),
                       size_t(a.size()), nullptr, 0);
    crypto_generichash(db, sizeof db, reinterpret_cast<const unsigned char*>(b.constData()),
                       size_t(b.size()), nullptr, 0);
    return sodium_memcmp(da, db, sizeof da) == 0;
}

} // namespace

bool isHashed(const QString& stored)
{
    return stored.startsWith(QLatin1String("$argon2"));
}

QString hash(const QString& plain)
{
    ensureSodium();
    const QByteArray bytes = plain.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw Error("内存不足，无法保存密码");
    // The library's hash string is ASCII, so converting it as Latin-1 keeps it unchanged.
    return QString::fromLatin1(out);
}

bool matches(const QString& typed, const QString& stored)
{
    if (stored.isEmpty())
        return false;
    ensureSodium();
    const QByteArray typedBytes = typed.toUtf8();
    // A stored value without the $argon2 prefix is treated as legacy plain text and compared
    // through digests.
    if (!isHashed(stored))
        return sameText(typedBytes, stored.toUtf8());

    const QByteArray storedBytes = stored.toLatin1();
    return crypto_pwhash_str_verify(storedBytes.constData(), typedBytes.constData(),
                                    quint64(typedBytes.size()))
        == 0;
}

QString upgraded(const QString& stored)
{
    if (stored.isEmpty() || isHashed(stored))
        return stored;
    try {
        return hash(stored);
    } catch (const Error&) {
        return stored;
    }
}

bool upgradeStoredPasswords(TSettings& record)
{
    const QString admin = upgraded(record.AdminPassword);
    const QString user = upgraded(record.UserPassword);
    const bool changed = admin != record.AdminPassword || user != record.UserPassword;
    record.AdminPassword = admin;
    record.UserPassword = user;
    return changed;
}

} // namespace PasswordHash
