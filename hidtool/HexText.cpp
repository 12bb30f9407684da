/*
 * Converts between hexadecimal text and numbers for the HID tool. The first input line parses to
 * vendor and product IDs, each later line to report bytes, and received reports format back to
 * spaced lowercase hex.
 */
#include "hidtool/HexText.h"

#include <vector>

namespace hidecho {
namespace {

// Accepts both letter cases; -1 marks any other character.
int hexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The range is checked after each digit, so a too-long word fails before the value can grow past
// 0xffff. For example, "04d8" gives 0x04d8, and "10000" fails.
std::optional<unsigned short> parseWord(std::string_view word)
{
    unsigned long value = 0;
    for (char c : word) {
        const int digit = hexDigitValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<unsigned long>(digit);
        if (value > 0xffff)
            return std::nullopt;
    }
    return static_cast<unsigned short>(value);
}

} // namespace

std::optional<DeviceIds> parseDeviceIds(std::string_view line)
{
    std::vector<std::string_view> words;
    // Splits on single spaces only. Runs of spaces yield empty words that are dropped, but a tab
    // stays inside a word and makes it non-hex.
    while (!line.empty()) {
        const std::size_t blank = line.find(' ');
        const std::string_view word = line.substr(0, blank);
        if (!word.empty())
            words.push_back(word);
        // With no space left, the last word takes the rest of the line and the loop ends.
        line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    }
    if (words.size() != 2)
        return std::nullopt;

    const std::optional<unsigned short> vendor = parseWord(words[0]);
    const std::optional<unsigned short> product = parseWord(words[1]);
    if (!vendor || !product)
        return std::nullopt;
    return DeviceIds{*vendor, *product};
}

std::optional<std::size_t> parseReport(std::string_view line, std::span<unsigned char, kReportSize> report)
{
    // Example: "0aff" gives count 2 with bytes 0x0a and 0xff. Bytes of `report` past count keep
    // whatever they held before.
    if (line.empty() || line.size() % 2 != 0 || line.size() > 2 * kReportSize)
        return std::nullopt;
    const std::size_t count = line.size() / 2;
    for (std::size_t i = 0; i < count; ++i) {
        const int high = hexDigitValue(line[2 * i]);
        const int low = hexDigitValue(line[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        report[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return count;
}

std::string formatReport(std::span<const unsigned char> report)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    // Three characters per byte, including the trailing blank; for example {0x0a, 0xff} gives "0a
    // ff ".
    text.reserve(report.size() * 3);
    for (unsigned char byte : report) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0f];
        text += ' ';
    }
    return text;
}

} // namespace hidecho
