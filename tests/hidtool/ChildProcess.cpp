/*
 * Runs a program as a child process with its standard input and output on pipes, so a test can
 * feed it text and collect what it prints. The constructor forks and execs the program. write and
 * closeInput drive the input pipe. waitUntil polls the output pipe through readSome and appends to
 * output_ until a predicate holds, the output ends or the safety limit passes. finish closes the
 * input, drains the output, kills a child that never closed its output, and reaps it. The
 * destructor kills and reaps any child that finish did not reap.
 */
#include "ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

constexpr auto kSafetyLimit = std::chrono::seconds(60);

} // namespace

ChildProcess::ChildProcess(const std::string &program, const std::vector<std::string> &extraEnvironment)
{
    std::signal(SIGPIPE, SIG_IGN); // a child that has ended must fail a write, not kill the test

    // The extra entries are placed ahead of the inherited environment in the child's list.
    std::vector<std::string> environment(extraEnvironment);
    for (char **entry = environ; *entry; ++entry)
        environment.emplace_back(*entry);
    std::vector<char *> envp;
    // envp points into the strings held by `environment`, which must stay alive until execve. That
    // vector is not resized after this loop, so the pointers stay valid.
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string programCopy = program;
    char *argv[] = {programCopy.data(), nullptr};

    int in[2], out[2];
    // O_CLOEXEC keeps the pipe ends from leaking into the exec'd program. dup2 makes copies
    // without that flag, so the child keeps only its standard input and output.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ < 0)
        throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(in[0], STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        execve(argv[0], argv, envp.data());
        // Reached only when execve fails. _exit skips the copied parent's atexit handlers and
        // stdio buffers, and 127 becomes the exit code that finish reports.
        _exit(127);
    }
    // The parent closes the ends it does not use. If out[1] stayed open here, the output would
    // never reach end of file and ended_ would never be set.
    close(in[0]);
    close(out[1]);
    input_ = in[1];
    outputFd_ = out[0];
}

ChildProcess::~ChildProcess()
{
    closeInput();
    if (outputFd_ >= 0)
        close(outputFd_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

void ChildProcess::write(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(input_, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            throw std::runtime_error("write to child failed");
        text.remove_prefix(static_cast<size_t>(written));
    }
}

void ChildProcess::closeInput()
{
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
}

bool ChildProcess::readSome(int timeoutMs)
{
    pollfd fd{outputFd_, POLLIN, 0};
    const int ready = poll(&fd, 1, timeoutMs);
    // An interrupted poll counts as progress, so waitUntil retries with whatever time is left.
    if (ready < 0 && errno == EINTR)
        return true;
    if (ready <= 0)
        return false;
    char buffer[4096];
    const ssize_t count = read(outputFd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR)
        return true;
    if (count <= 0) {
        // ended_ is set only on a clean end of file, where read returns 0. A read error returns
        // false without setting it, and finish then kills the child.
        ended_ = count == 0;
        return false;
    }
    output_.append(buffer, static_cast<size_t>(count));
    return true;
}

bool ChildProcess::waitUntil(const std::function<bool(const std::string &)> &done)
{
    const auto deadline = std::chrono::steady_clock::now() + kSafetyLimit;
    while (!done(output_)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        // The time left is recomputed on every pass, so the total wait stays within kSafetyLimit
        // however many small reads arrive.
        if (left.count() <= 0 || !readSome(static_cast<int>(left.count())))
            return false;
    }
    return true;
}

bool ChildProcess::waitForText(std::string_view text)
{
    return waitUntil([text](const std::string &output) { return output.find(text) != std::string::npos; });
}

int ChildProcess::finish()
{
    closeInput();
    // A predicate that never holds makes waitUntil read until the output ends or the deadline
    // passes.
    waitUntil([](const std::string &) { return false; }); // to the end of output
    if (!ended_)
        kill(pid_, SIGKILL); // hung: fail instead of waiting for ever
    int status = 0;
    // If waitpid fails, pid_ keeps its value, and the destructor kills and waits for the child
    // again.
    if (waitpid(pid_, &status, 0) != pid_)
        return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
