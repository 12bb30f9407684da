#pragma once

#include <QString>

#include <nettle/des.h>

// The settings string cipher: DES in electronic code book mode over the GBK bytes of a
// text, written as upper-case hexadecimal. Only the first 8 bytes of the key text count.
class TDesCipher {
public:
    explicit TDesCipher(const QString& keyText);

    // NUL-pads the GBK bytes to whole blocks (the empty text stays empty); 16 hex
    // digits per block.
    QString encipher(const QString& text) const;

    // Reads pairs of hex digits (an odd last digit is ignored), deciphers whole blocks,
    // drops trailing NULs. Throws IniError("Error: not a Hex String") for a non-hex pair.
    QString decipher(const QString& hex) const;

private:
    des_ctx m_ctx;
};
