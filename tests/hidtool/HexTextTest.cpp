/*
 * Pins the text formats of the HID tool. parseDeviceIds must accept two blank-separated
 * hexadecimal words of at most 16 bits. parseReport must accept only an unbroken run of
 * hexadecimal pairs that fits in kReportSize bytes. formatReport must write each byte as two
 * lowercase digits followed by a blank. Each table row gives an input and whether it is accepted.
 */
#include "hidtool/HexText.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

using namespace hidecho;

namespace {

TEST(DeviceIds, TwoHexadecimalWordsNameTheDevice)
{
    struct Case
    {
        const char *line;
        bool valid;
        unsigned short vendor;
        unsigned short product;
    };
    // Leading zeros may make a word longer than four digits ("00000001" reads as 1), but a value
    // above 0xffff is refused. Tabs, prefixes, signs and words that are only partly hexadecimal
    // all make the whole line invalid.
    const Case cases[] = {
        {"0483 5750", true, 0x0483, 0x5750},
        {"   0483    5750  ", true, 0x0483, 0x5750},
        {"abCD ffff", true, 0xabcd, 0xffff},
        {"0 00000001", true, 0x0000, 0x0001},
        {"0483", false, 0, 0},
        {"0483 5750 1", false, 0, 0},
        {"", false, 0, 0},
        {"   ", false, 0, 0},
        {"zz 5750", false, 0, 0},     // not read as 0
        {"0483 57g0", false, 0, 0},   // not read as 0x57
        {"0x0483 5750", false, 0, 0}, // words carry no prefix
        {"-1 5750", false, 0, 0},
        {"10000 5750", false, 0, 0}, // beyond 16 bits
        {"0483\t5750", false, 0, 0}, // words are separated by blanks
    };
    for (const Case &c : cases) {
        const std::optional<DeviceIds> ids = parseDeviceIds(c.line);
        // ASSERT stops at the first row whose acceptance is wrong and names it by its quoted line,
        // before any values are compared.
        ASSERT_EQ(ids.has_value(), c.valid) << '"' << c.line << '"';
        if (ids) {
            EXPECT_EQ(ids->vendorId, c.vendor) << c.line;
            EXPECT_EQ(ids->productId, c.product) << c.line;
        }
    }
}

TEST(Report, HexadecimalPairsBecomeBytes)
{
    struct Case
    {
        std::string line;
        std::optional<std::vector<unsigned char>> bytes;
    };
    // Builds a report of kReportSize bytes counting up from 0. Its dump with the blanks removed
    // gives fullHex, the longest line parseReport must accept. Appending "00" to it gives one byte
    // too many.
    std::vector<unsigned char> full(kReportSize);
    std::iota(full.begin(), full.end(), 0);
    const std::string fullLine = formatReport(full);
    std::string fullHex;
    for (char c : fullLine)
        if (c != ' ')
            fullHex += c;

    const Case cases[] = {
        {"00", std::vector<unsigned char>{0x00}},
        {"01Ab7f", std::vector<unsigned char>{0x01, 0xab, 0x7f}},
        {fullHex, full},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"exit", std::nullopt}, // even length, yet not hexadecimal
        {"zz", std::nullopt},
        {"0g", std::nullopt},
        {"1 ", std::nullopt},
        {" 1", std::nullopt},
        {"+1", std::nullopt},
        {fullHex + "00", std::nullopt}, // one byte more than the buffer holds
    };
    for (const Case &c : cases) {
        // Each row starts from a zeroed buffer, and only the first *length bytes are compared.
        std::array<unsigned char, kReportSize> report{};
        const std::optional<std::size_t> length = parseReport(c.line, report);
        ASSERT_EQ(length.has_value(), c.bytes.has_value()) << '"' << c.line << '"';
        if (length) {
            EXPECT_EQ(std::vector<unsigned char>(report.begin(), report.begin() + *length), *c.bytes) << c.line;
        }
    }
}

TEST(Report, DumpIsLowercasePairsEachFollowedByABlank)
{
    const std::vector<unsigned char> bytes{0x00, 0x0a, 0xff, 0x5c};
    EXPECT_EQ(formatReport(bytes), "00 0a ff 5c ");
    EXPECT_EQ(formatReport({}), "");
}

} // namespace
