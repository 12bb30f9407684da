/*
 * Holds the draw arithmetic and the system source's seeding. below() maps 64 random bits onto a
 * range without bias, and between() shifts that range. reseed() passes 256 bits from the operating
 * system through seed_seq into the Mersenne Twister.
 */
#include "platform/RandomSource.h"

#include <array>
#include <stdexcept>

#if defined(__linux__)
#include <cerrno>
#include <sys/random.h>
#endif

namespace {

// 256 bits from the operating system's secure random source.
std::array<std::uint32_t, 8> secureSeedWords()
{
    std::array<std::uint32_t, 8> words{};
#if defined(__linux__)
    auto* bytes = reinterpret_cast<unsigned char*>(words.data());
    std::size_t filled = 0;
    // getrandom may return fewer bytes than asked or be interrupted; the loop runs until all 32
    // bytes are filled.
    while (filled < sizeof(words)) {
        const ssize_t got = getrandom(bytes + filled, sizeof(words) - filled, 0);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("getrandom failed: no secure random source");
        }
        filled += static_cast<std::size_t>(got);
    }
#else
    std::random_device device;
    for (auto& word : words)
        word = device();
#endif
    return words;
}

} // namespace

// With bound 3, (2^64 − 3) mod 3 gives a threshold of 1. Only the value 0 is redrawn, and the
// remaining 2^64 − 1 values split evenly over 0, 1 and 2.
std::uint64_t RandomSource::below(std::uint64_t bound)
{
    // Reject the few lowest values that would make some results more frequent.
    const std::uint64_t threshold = (0 - bound) % bound;
    std::uint64_t value;
    do {
        value = next();
    } while (value < threshold);
    return value % bound;
}

int RandomSource::between(int low, int high)
{
    // The span is computed in 64 bits so that the full int range cannot overflow: between(INT_MIN,
    // INT_MAX) gives a span of 2^32.
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<std::int64_t>(below(span)));
}

SystemRandomSource::SystemRandomSource()
{
    reseed();
}

void SystemRandomSource::reseed()
{
    const auto words = secureSeedWords();
    std::seed_seq seq(words.begin(), words.end());
    m_engine.seed(seq);
}
