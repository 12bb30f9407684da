/*
 * Turns settings text into upper-case hexadecimal DES ciphertext and back. The constructor builds
 * one nettle key schedule from the GBK bytes of the key text. encipher and decipher both run that
 * schedule over whole 8-byte blocks, so both directions depend on the same key text.
 */
#include "core/DES.h"

#include "core/IniError.h"
#include "platform/Gbk.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace {

// Gives the value 0 to 15 of one hex digit in either case, and -1 for anything else, which
// decipher turns into an IniError.
int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

TDesCipher::TDesCipher(const QString& keyText)
{
    // The array starts zero-filled, so a short key text is padded with zero bytes and bytes past
    // the key size are dropped.
    std::array<uint8_t, DES_KEY_SIZE> key{};
    const QByteArray bytes = Gbk::encode(keyText);
    for (int i = 0; i < bytes.size() && i < DES_KEY_SIZE; ++i)
        key[i] = static_cast<uint8_t>(bytes[i]);
    // The parity bits carry nothing; nettle wants them set. Its weak-key answer is
    // ignored on purpose: the schedule is built all the same, and a weak key (an empty
    // key text, say) must still encipher as before.
    des_fix_parity(key.size(), key.data(), key.data());
    des_set_key(&m_ctx, key.data());
}

QString TDesCipher::encipher(const QString& text) const
{
    QByteArray plain = Gbk::encode(text);
    // Example: 13 GBK bytes leave a rest of 5, so 3 NULs bring the text to 16 bytes, which is two
    // blocks or 32 hex digits.
    if (const int rest = plain.size() % DES_BLOCK_SIZE)
        plain.append(DES_BLOCK_SIZE - rest, '\0');
    QByteArray cipher(plain.size(), '\0');
    des_encrypt(&m_ctx, plain.size(), reinterpret_cast<uint8_t*>(cipher.data()),
                reinterpret_cast<const uint8_t*>(plain.constData()));
    return QString::fromLatin1(cipher.toHex().toUpper());
}

QString TDesCipher::decipher(const QString& hex) const
{
    QByteArray cipher;
    cipher.reserve(hex.size() / 2);
    // The i + 1 bound stops before an odd last digit, so nothing past the end is read.
    for (qsizetype i = 0; i + 1 < hex.size(); i += 2) {
        const int high = hexDigit(hex[i]);
        const int low = hexDigit(hex[i + 1]);
        if (high < 0 || low < 0)
            throw IniError(QStringLiteral("Error: not a Hex String"));
        cipher.append(static_cast<char>(high << 4 | low));
    }
    // des_decrypt takes whole blocks only, so a partial tail is cut: 20 hex digits give 10 bytes,
    // of which 8 are deciphered.
    cipher.truncate(cipher.size() - cipher.size() % DES_BLOCK_SIZE);

    QByteArray plain(cipher.size(), '\0');
    des_decrypt(&m_ctx, cipher.size(), reinterpret_cast<uint8_t*>(plain.data()),
                reinterpret_cast<const uint8_t*>(cipher.constData()));
    qsizetype end = plain.size();
    while (end > 0 && plain[end - 1] == '\0')
        --end;
    plain.truncate(end);
    return Gbk::decode(plain);
}
