#pragma once

#include <array>
#include <cstdint>

// The format's 80-bit extended float (little-endian: 64-bit mantissa with an explicit
// integer bit, then sign and 15-bit exponent), converted by hand so that the result
// does not depend on the compiler's long double.
namespace StreamFloat80 {

std::array<std::uint8_t, 10> fromDouble(double value);
// Values beyond the double range become infinities or zeros; NaNs stay NaNs.
double toDouble(const std::array<std::uint8_t, 10>& bytes);

} // namespace StreamFloat80
