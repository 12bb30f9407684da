#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace hidecho {

// Size of the output and input report buffers.
inline constexpr std::size_t kReportSize = 256;

struct DeviceIds
{
    unsigned short vendorId = 0;
    unsigned short productId = 0;
};

// The first line: exactly two blank-separated words of hexadecimal digits (no
// prefix), each at most 0xffff. Anything else is refused.
std::optional<DeviceIds> parseDeviceIds(std::string_view line);

// A typed report: hexadecimal digit pairs without separators, at most
// kReportSize of them, stored in `report`. Returns the number of bytes, or
// nothing when the line is empty, of odd length, too long or not hexadecimal.
std::optional<std::size_t> parseReport(std::string_view line, std::span<unsigned char, kReportSize> report);

// Each byte as two lowercase hexadecimal digits followed by one blank.
std::string formatReport(std::span<const unsigned char> report);

} // namespace hidecho
