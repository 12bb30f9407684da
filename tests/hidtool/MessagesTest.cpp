/*
 * Checks the message table. Every Message up to ReadError must have a non-empty UTF-8 text, and
 * its GBK text must equal an iconv conversion of that UTF-8 text. encodingForCodeset must pick GBK
 * for the Chinese code set names listed and UTF-8 for the others, including an empty name.
 */
#include "hidtool/Messages.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <string>

using namespace hidecho;

namespace {

std::string toGbk(std::string_view utf8)
{
    iconv_t converter = iconv_open("GBK", "UTF-8");
    // The output buffer is twice the input size, so a single iconv call is expected to convert
    // everything. outLeft then tells how much of the buffer to trim.
    std::string in(utf8), out(in.size() * 2, '\0');
    char *inPtr = in.data();
    char *outPtr = out.data();
    size_t inLeft = in.size(), outLeft = out.size();
    const size_t result = iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    EXPECT_NE(result, static_cast<size_t>(-1));
    out.resize(out.size() - outLeft);
    return out;
}

TEST(Messages, GbkTextsAreTheUtf8TextsInGbk)
{
    // The loop relies on Message values running from 0 to ReadError without gaps.
    for (int i = 0; i <= static_cast<int>(Message::ReadError); ++i) {
        const auto message = static_cast<Message>(i);
        const std::string_view utf8 = messageText(message, ConsoleEncoding::Utf8);
        EXPECT_FALSE(utf8.empty());
        EXPECT_EQ(messageText(message, ConsoleEncoding::Gbk), toGbk(utf8)) << utf8;
    }
}

TEST(Messages, ChineseCodeSetsSelectGbk)
{
    for (const char *codeset : {"GBK", "gb2312", "GB18030", "CP936", "EUC-CN"})
        EXPECT_EQ(encodingForCodeset(codeset), ConsoleEncoding::Gbk) << codeset;
    for (const char *codeset : {"UTF-8", "ANSI_X3.4-1968", "ISO-8859-1", "BIG5", ""})
        EXPECT_EQ(encodingForCodeset(codeset), ConsoleEncoding::Utf8) << codeset;
}

} // namespace
