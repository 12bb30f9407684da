// Runs the hidecho program flow as a process (hidecho_fake: the same code over a
// scripted device) through its standard input and output.
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// The texts the program prints, in the form the child produces under its UTF-8 locale. The tests
// compare whole output lines against these constants.
const std::string kReady = "准备就绪";
const std::string kInitError = "初始化错误";
const std::string kCannotOpen = "无法打开设备";
const std::string kNonblockingFailed = "设置非阻塞失败";
const std::string kOpened = "已经打开设备";
const std::string kSendError = "发送数据错误";
const std::string kSendOk = "发送数据成功";
const std::string kSendFailed = "发送数据失败";
const std::string kReadError = "读取错误";

Lines splitLines(const std::string &text)
{
    Lines lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Returns lowercase hex digits for `count` bytes, counting up from `first` and wrapping at 256.
// For example, hexBytes(3, 254) is "feff00".
std::string hexBytes(int count, int first = 0)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int byte = (first + i) & 0xff;
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xf];
    }
    return text;
}

// Turns hex text into the dump form the tool prints, with each pair followed by a blank: "0102"
// becomes "01 02 ".
std::string dumpOf(const std::string &hex)
{
    std::string dump;
    for (size_t i = 0; i < hex.size(); i += 2)
        dump += hex.substr(i, 2) + ' ';
    return dump;
}

long count(const Lines &lines, const std::string &line)
{
    return std::count(lines.begin(), lines.end(), line);
}

// One scratch folder per run with the device script and the device's call log.
class HidechoProcess : public testing::Test
{
protected:
    void SetUp() override { resetFolder(); }

    void TearDown() override { fs::remove_all(folder); }

    // Writes the script into the scratch folder and starts the program named by HIDECHO_FAKE_PATH.
    // The script and log paths are passed in its environment, and a UTF-8 locale is set.
    std::unique_ptr<ChildProcess> start(const std::string &script)
    {
        std::ofstream(folder / "script") << script;
        return std::make_unique<ChildProcess>(HIDECHO_FAKE_PATH,
                                              Lines{"HIDECHO_FAKE_SCRIPT=" + (folder / "script").string(),
                                                    "HIDECHO_FAKE_LOG=" + (folder / "log").string(),
                                                    "LC_ALL=C.UTF-8"});
    }

    Lines deviceLog() const
    {
        // An empty log file gives an empty list, as in the rows where the device is never touched.
        std::ifstream in(folder / "log");
        std::stringstream text;
        text << in.rdbuf();
        return splitLines(text.str());
    }

    void resetFolder()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }

    // The process id in the folder name keeps concurrent runs of this test binary apart. SetUp,
    // and resetFolder for each table row, start every case from an empty folder.
    const fs::path folder = fs::path(testing::TempDir()) / ("hidecho-" + std::to_string(getpid()));
};

struct SessionCase
{
    const char *name;
    std::string script;
    std::string input;
    Lines output;
    Lines log;
    int exitCode;
};

// Whole sessions with all input given at once; the device sends nothing, so the
// output order is fixed.
TEST_F(HidechoProcess, SessionsPrintTheExpectedMessagesAndUseTheDeviceAsExpected)
{
    // The log of a normal session: open and non-blocking mode first, then the writes, then close
    // and exit. session() builds this around a row's writes.
    const Lines openLog{"open 0483 5750", "nonblocking 1"};
    const Lines closeLog{"close", "exit"};
    auto session = [&](const Lines &writes) {
        Lines log = openLog;
        log.insert(log.end(), writes.begin(), writes.end());
        log.insert(log.end(), closeLog.begin(), closeLog.end());
        return log;
    };
    const std::string full = hexBytes(256);

    // Rows with a missing or malformed ids line expect an empty device log, so the program must
    // not touch the device at all. "exit " with a trailing blank is refused as a bad send line
    // instead of ending the session. The full-buffer row expects the 256-byte dump with its last
    // blank dropped, 3*256-1 characters, matching the fake's log line. A rejected write is still
    // logged.
    const SessionCase cases[] = {
        {"no input", "", "", {kReady, kInitError}, {}, 1},
        {"one word", "", "0483\n", {kReady, kInitError}, {}, 1},
        {"three words", "", "0483 5750 1\n", {kReady, kInitError}, {}, 1},
        {"not hexadecimal", "", "zz 5750\n", {kReady, kInitError}, {}, 1},
        {"beyond 16 bits", "", "10000 5750\n", {kReady, kInitError}, {}, 1},
        {"device missing", "open fail\n", "0483 5750\n", {kReady, kCannotOpen}, {"open 0483 5750", "exit"}, 1},
        {"non-blocking refused", "nonblocking fail\n", "0483 5750\n", {kReady, kNonblockingFailed},
         {"open 0483 5750", "nonblocking 1", "close", "exit"}, 1},
        {"blanks, CR LF, then end of input", "", "  0483   5750 \r\n", {kReady, kOpened}, session({}), 0},
        {"exit ends; later lines unread", "", "0483 5750\n01\nexit\n02\n", {kReady, kOpened, kSendOk},
         session({"write 01"}), 0},
        {"exit with CR LF ends", "", "0483 5750\r\nexit\r\n02\r\n", {kReady, kOpened}, session({}), 0},
        {"bad lines refused, CR LF accepted", "", "0483 5750\nexit \n\nabc\n0g\nzz\n0102\r\nexit\n",
         {kReady, kOpened, kSendError, kSendError, kSendError, kSendError, kSendError, kSendOk},
         session({"write 01 02"}), 0},
        {"a full buffer fits, one byte more does not", "", "0483 5750\n" + full + "\n" + full + "00\nexit\n",
         {kReady, kOpened, kSendOk, kSendError}, session({"write " + dumpOf(full).substr(0, 3 * 256 - 1)}), 0},
        {"write rejected", "write fail\n", "0483 5750\n0102\nexit\n", {kReady, kOpened, kSendFailed},
         session({"write 01 02"}), 0},
    };
    for (const SessionCase &c : cases) {
        SCOPED_TRACE(c.name);
        resetFolder();
        auto child = start(c.script);
        // All input is written at once, and finish closes the pipe. A row without "exit" therefore
        // ends through end of input.
        child->write(c.input);
        // finish runs before output and log are checked, because the output is complete only once
        // the child has closed it.
        EXPECT_EQ(child->finish(), c.exitCode);
        EXPECT_EQ(splitLines(child->output()), c.output);
        EXPECT_EQ(deviceLog(), c.log);
    }
}

TEST_F(HidechoProcess, InputReportsPrintAsWholeLinesWhileTheWriterRuns)
{
    // Many long reports in and many writes out at the same time.
    constexpr int kReports = 100;
    std::string script;
    Lines dumps;
    for (int i = 0; i < kReports; ++i) {
        // The first report fills 256 bytes. The others are 1 + (i*37) % 256 bytes long and start
        // at byte i, so i = 1 gives 38 bytes from 0x01. Since each dump differs, a split or merged
        // line cannot match any of them.
        const std::string hex = i == 0 ? hexBytes(256) : hexBytes(1 + (i * 37) % 256, i);
        script += "report " + hex + "\n";
        dumps.push_back(dumpOf(hex));
    }
    auto child = start(script);
    child->write("0483 5750\n");
    for (int i = 0; i < kReports; ++i)
        child->write("0102\n");
    // Waits for all kReports acknowledgements and for the dump of the last report before sending
    // "exit". Otherwise the session could end while reports are still being printed.
    ASSERT_TRUE(child->waitUntil([&](const std::string &output) {
        const Lines lines = splitLines(output);
        return count(lines, kSendOk) == kReports && count(lines, dumps.back()) == 1;
    })) << child->output();
    child->write("exit\n");
    EXPECT_EQ(child->finish(), 0);

    const Lines lines = splitLines(child->output());
    // Two opening lines, plus one acknowledgement and one dump for each report.
    ASSERT_EQ(lines.size(), 2u + 2 * kReports);
    EXPECT_EQ(lines[0], kReady);
    EXPECT_EQ(lines[1], kOpened);
    Lines printedDumps;
    for (size_t i = 2; i < lines.size(); ++i) {
        if (lines[i] != kSendOk)
            printedDumps.push_back(lines[i]);
    }
    EXPECT_EQ(printedDumps, dumps); // in order, each whole; the first is 256 bytes
    EXPECT_EQ(printedDumps.front().size(), 3u * 256);

    const Lines log = deviceLog();
    // The log holds open, nonblocking, one write for each sent line, close and exit. Reads are not
    // logged, so the reports add nothing to it.
    ASSERT_EQ(log.size(), 2u + kReports + 2);
    EXPECT_EQ(Lines(log.end() - 2, log.end()), (Lines{"close", "exit"}));
}

TEST_F(HidechoProcess, ReadFailureEndsTheReaderButTheWriterGoesOn)
{
    // With "read-error" and no reports, the first read fails. The test then shows that sending
    // still works after the reader has ended.
    auto child = start("read-error\n");
    child->write("0483 5750\n");
    ASSERT_TRUE(child->waitForText(kReadError)) << child->output();
    child->write("0102\n");
    ASSERT_TRUE(child->waitForText(kSendOk)) << child->output();
    child->write("exit\n");
    EXPECT_EQ(child->finish(), 0);
    EXPECT_EQ(splitLines(child->output()), (Lines{kReady, kOpened, kReadError, kSendOk}));
    EXPECT_EQ(deviceLog(), (Lines{"open 0483 5750", "nonblocking 1", "write 01 02", "close", "exit"}));
}

} // namespace
