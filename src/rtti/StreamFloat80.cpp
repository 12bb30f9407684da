/*
 * Converts between double and the 10-byte extended float by splitting out mantissa, exponent and
 * sign by hand. The sign is the top bit of the 16-bit exponent word, and the mantissa's top bit is
 * the explicit integer bit.
 */
#include "rtti/StreamFloat80.h"

#include <cmath>
#include <limits>

namespace StreamFloat80 {

namespace {
constexpr int kBias = 16383;
constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
} // namespace

std::array<std::uint8_t, 10> fromDouble(double value)
{
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        exponent = kMaxExponent;
        // NaN sets the integer bit and the top fraction bit, a quiet NaN; the sign follows
        // signbit.
        mantissa = kIntegerBit | (kIntegerBit >> 1);
    } else if (std::isinf(value)) {
        exponent = kMaxExponent;
        mantissa = kIntegerBit;
    } else if (value != 0) {
        int e = 0;
        // Example: 1.0 gives fraction 0.5 and e = 1, so the mantissa is 0x8000000000000000 and the
        // exponent is 1 - 1 + 16383. The shift by 64 puts the leading bit at the integer bit,
        // which stands for 2^0, hence e - 1.
        const double fraction = std::frexp(std::fabs(value), &e);   // in [0.5, 1)
        mantissa = std::uint64_t(std::ldexp(fraction, 64));        // exact: 53 bits
        exponent = std::uint16_t(e - 1 + kBias);  // every double is normal here
    }
    if (negative)
        exponent |= 0x8000;
    std::array<std::uint8_t, 10> bytes{};
    for (int i = 0; i < 8; ++i)
        bytes[std::size_t(i)] = std::uint8_t(mantissa >> (8 * i));
    bytes[8] = std::uint8_t(exponent);
    bytes[9] = std::uint8_t(exponent >> 8);
    return bytes;
}

double toDouble(const std::array<std::uint8_t, 10>& bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[std::size_t(i)]) << (8 * i);
    const std::uint16_t signExponent = std::uint16_t(bytes[8] | (bytes[9] << 8));
    const bool negative = signExponent & 0x8000;
    const int exponent = signExponent & kMaxExponent;
    double magnitude = 0;
    if (exponent == kMaxExponent) {
        // The shift drops the integer bit; a zero fraction then means infinity, and anything else
        // means NaN.
        magnitude = (mantissa << 1) == 0 ? std::numeric_limits<double>::infinity()
                                         : std::numeric_limits<double>::quiet_NaN();
    } else if (mantissa != 0) {
        // Denormals (exponent 0) scale as exponent 1.
        const int e = (exponent == 0 ? 1 : exponent) - kBias - 63;
        // The mantissa is read as an integer with the binary point after bit 63, hence the extra
        // -63. Exponent 16383 with mantissa 2^63 gives 1.0. The double conversion rounds 64 bits
        // to 53.
        magnitude = std::ldexp(double(mantissa), e);
    }
    return negative ? -magnitude : magnitude;
}

} // namespace StreamFloat80
