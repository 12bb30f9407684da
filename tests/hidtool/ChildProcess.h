#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// A child program with pipes on its standard input and output, for talking to a
// console tool line by line. Waits end after a generous safety limit so that a
// hung child fails the test instead of hanging it.
class ChildProcess
{
public:
    ChildProcess(const std::string &program, const std::vector<std::string> &extraEnvironment);
    ~ChildProcess();
    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    void write(std::string_view text);
    void closeInput();

    // Reads output until `done` holds for all of it so far; false at end of output or the limit.
    bool waitUntil(const std::function<bool(const std::string &)> &done);
    bool waitForText(std::string_view text);

    // Closes the input, reads the output to its end and returns the exit code
    // (-1 when the child did not exit normally).
    int finish();

    const std::string &output() const { return output_; }

private:
    bool readSome(int timeoutMs);

    pid_t pid_ = -1;
    int input_ = -1;
    int outputFd_ = -1;
    bool ended_ = false; // the child closed its output
    std::string output_;
};
