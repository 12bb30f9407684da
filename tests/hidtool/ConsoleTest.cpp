/*
 * Checks that Console keeps lines whole under contention. One thread prints 768-byte lines while
 * the main thread prints SendOk messages. Every line of the captured output must be exactly one of
 * the two, and each must appear 2000 times.
 */
#include "hidtool/Console.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <thread>

using namespace hidecho;

namespace {

TEST(Console, LinesFromTwoThreadsStayWhole)
{
    std::ostringstream out;
    Console console(out, ConsoleEncoding::Utf8);
    const std::string dump(3 * 256, 'a');
    constexpr int kLines = 2000;

    std::thread reader([&] {
        for (int i = 0; i < kLines; ++i)
            console.printLine(dump);
    });
    for (int i = 0; i < kLines; ++i)
        console.print(Message::SendOk);
    reader.join();

    int dumps = 0, messages = 0;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) {
        if (line == dump)
            ++dumps;
        else if (line == "发送数据成功")
            ++messages;
        else
            ADD_FAILURE() << "broken line of " << line.size() << " bytes";
    }
    EXPECT_EQ(dumps, kLines);
    EXPECT_EQ(messages, kLines);
}

} // namespace
