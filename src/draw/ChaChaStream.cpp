/*
 * Wraps libsodium's ChaCha20-IETF keystream as a RandomSource that reads 64-bit words from a
 * 64-block buffer, and derives load seeds and their BLAKE2b hex commitments.
 */
#include "draw/ChaChaStream.h"

#include <sodium.h>

#include <cstring>
#include <stdexcept>

ChaChaStream::ChaChaStream(const QByteArray& key, const char (&purpose)[5], std::uint64_t counter)
{
    if (key.size() != kKeySize)
        throw std::invalid_argument("ChaChaStream: the key must hold 32 bytes");
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    std::memcpy(m_key.data(), key.constData(), kKeySize);
    std::memcpy(m_nonce.data(), purpose, 4);
    // The counter is written little-endian into nonce bytes 4 to 11, after the four purpose bytes.
    for (int i = 0; i < 8; ++i)
        m_nonce[std::size_t(4 + i)] = static_cast<unsigned char>(counter >> (8 * i));
}

void ChaChaStream::refill()
{
    // XORing a zeroed buffer yields the raw keystream. Starting at m_block continues where the
    // last refill ended.
    std::memset(m_buffer.data(), 0, m_buffer.size());
    crypto_stream_chacha20_ietf_xor_ic(m_buffer.data(), m_buffer.data(), m_buffer.size(),
                                       m_nonce.data(), m_block, m_key.data());
    // Each refill covers 64 blocks of 64 bytes. Because m_used starts at the buffer size, the
    // first next() refills from block 0.
    m_block += static_cast<std::uint32_t>(m_buffer.size() / 64);
    m_used = 0;
}

std::uint64_t ChaChaStream::next()
{
    if (m_used + 8 > m_buffer.size())
        refill();
    std::uint64_t value = 0;
    // Bytes are read from high index down, which assembles a little-endian word.
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | m_buffer[m_used + std::size_t(i)];
    m_used += 8;
    return value;
}

namespace LoadSeed {

QByteArray fresh(RandomSource& random)
{
    // The source is reseeded before any seed bytes are drawn from it.
    random.reseed();
    QByteArray seed(ChaChaStream::kKeySize, Qt::Uninitialized);
    for (int word = 0; word < ChaChaStream::kKeySize / 8; ++word) {
        const std::uint64_t value = random.next();
        // Each 64-bit draw fills 8 seed bytes, low byte first, and 4 draws make the 32 bytes.
        for (int i = 0; i < 8; ++i)
            seed[word * 8 + i] = static_cast<char>(value >> (8 * i));
    }
    return seed;
}

QByteArray commitment(const QByteArray& seed)
{
    unsigned char digest[32];
    crypto_generichash(digest, sizeof(digest), reinterpret_cast<const unsigned char*>(seed.constData()),
                       static_cast<unsigned long long>(seed.size()), nullptr, 0);
    return QByteArray(reinterpret_cast<const char*>(digest), sizeof(digest)).toHex();
}

} // namespace LoadSeed
