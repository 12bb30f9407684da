#pragma once

#include "platform/RandomSource.h"

#include <QByteArray>

#include <array>
#include <cstdint>

// A deterministic stream of random numbers: the ChaCha20 (IETF, 96-bit nonce) key
// stream of a 256-bit key, read as little-endian 64-bit words from block 0 on. The
// nonce is a four-letter purpose followed by a 64-bit little-endian counter, so that
// every use of one key (each pass of the order, the display, the picks of a round)
// reads its own independent stream. Anyone holding the key can replay it; no one
// without the key can tell the next number from the ones already seen.
class ChaChaStream final : public RandomSource {
public:
    static constexpr int kKeySize = 32;

    // `key` must hold kKeySize bytes; `purpose` four ASCII letters.
    ChaChaStream(const QByteArray& key, const char (&purpose)[5], std::uint64_t counter);

    // The key never changes: a replay must see the same numbers.
    void reseed() override {}
    std::uint64_t next() override;

private:
    void refill();

    std::array<unsigned char, kKeySize> m_key{};
    std::array<unsigned char, 12> m_nonce{};
    std::array<unsigned char, 64 * 64> m_buffer{};   // 64 blocks at a time
    std::size_t m_used = sizeof(m_buffer);
    std::uint32_t m_block = 0;                        // next block to generate
};

// The key of one candidate load: 256 fresh bits, and the commitment to them that is
// published before anything of the load is shown.
namespace LoadSeed {

// 32 bytes from a freshly reseeded source.
QByteArray fresh(RandomSource& random);
// BLAKE2b with a 32-byte digest of the seed, in lower-case hex.
QByteArray commitment(const QByteArray& seed);

} // namespace LoadSeed
