#pragma once

#include <cstdint>
#include <random>
#include <utility>

// Every random choice of a draw comes from one source: a real one seeded from the
// operating system, so no one can predict a draw, and a seeded one in tests, so every
// draw in a test is reproducible.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Starts a fresh sequence; a real source takes a new seed from the operating
    // system, a seeded one simply continues (tests stay reproducible).
    virtual void reseed() = 0;
    // 64 uniformly distributed bits.
    virtual std::uint64_t next() = 0;

    // A whole number in [0, bound), every value equally likely; bound must be > 0.
    std::uint64_t below(std::uint64_t bound);
    // A whole number in [low, high], every value equally likely; low <= high.
    int between(int low, int high);

    // Fisher-Yates over positions [0, count): every order is equally likely.
    // `swap(i, j)` exchanges two positions, so containers and displays alike can
    // be shuffled.
    template <typename Swap>
    void shuffle(int count, Swap&& swap)
    {
        for (int i = count - 1; i > 0; --i) {
            const int j = static_cast<int>(below(static_cast<std::uint64_t>(i) + 1));
            if (j != i)
                swap(i, j);
        }
    }

    template <typename Container>
    void shuffle(Container& items)
    {
        shuffle(static_cast<int>(items.size()), [&items](int i, int j) {
            using std::swap;
            swap(items[i], items[j]);
        });
    }
};

// The program's source: a 64-bit Mersenne Twister seeded with 256 bits from the
// operating system's secure random source at creation and at every reseed().
class SystemRandomSource final : public RandomSource {
public:
    SystemRandomSource();
    void reseed() override;
    std::uint64_t next() override { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};

// A reproducible source for tests and benchmarks.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed) : m_engine(seed) {}
    void reseed() override {}
    std::uint64_t next() override { return m_engine(); }

private:
    std::mt19937_64 m_engine;
};
