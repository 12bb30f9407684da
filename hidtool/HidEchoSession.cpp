/*
 * Runs the echo session. It prints Ready, reads the device IDs from the first input line and opens
 * the device non-blocking. A writer thread then sends each typed report while a reader thread
 * prints each received report. The writer ends on "exit" or end of input. run then clears running_
 * so the reader's loop stops, joins both threads and closes the device and the library. Both
 * threads share the device handle and the Console.
 */
#include "hidtool/HidEchoSession.h"

#include "hidtool/Console.h"
#include "hidtool/HexText.h"

#include <array>
#include <chrono>
#include <string>
#include <thread>

namespace hidecho {
namespace {

constexpr std::chrono::milliseconds kPollPause{1};

// One line without its line end; a Windows-style carriage return is dropped.
bool readLine(std::istream &in, std::string &line)
{
    if (!std::getline(in, line))
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return true;
}

} // namespace

HidEchoSession::HidEchoSession(const HidApi &api, std::istream &in, Console &console)
    : api_(api)
    , in_(in)
    , console_(console)
{
}

int HidEchoSession::run()
{
    console_.print(Message::Ready);

    std::string line;
    // A missing first line and an unparsable one both give InitError.
    const std::optional<DeviceIds> ids = readLine(in_, line) ? parseDeviceIds(line) : std::nullopt;
    if (!ids) {
        console_.print(Message::InitError);
        return 1;
    }

    hid_device *device = api_.open(ids->vendorId, ids->productId, nullptr);
    if (!device) {
        console_.print(Message::CannotOpen);
        // Each failure after the open attempt still calls exit, so the library is released on
        // every return path.
        api_.exit();
        return 1;
    }
    if (api_.setNonblocking(device, 1) != 0) {
        api_.close(device);
        api_.exit();
        console_.print(Message::NonblockingFailed);
        return 1;
    }
    console_.print(Message::Opened);

    std::thread writer(&HidEchoSession::writeReports, this, device);
    std::thread reader(&HidEchoSession::readReports, this, device);
    // The writer is joined first because it decides when the session ends. running_ is cleared
    // only afterwards, so the reader keeps polling until input ends.
    writer.join();
    running_ = false;
    reader.join();

    api_.close(device);
    api_.exit();
    return 0;
}

void HidEchoSession::writeReports(hid_device *device)
{
    std::array<unsigned char, kReportSize> report{};
    std::string line;
    // The end of input ends the writer just as "exit" does.
    while (readLine(in_, line) && line != "exit") {
        // A line that does not parse prints SendError and is not sent, and the loop goes on with
        // the next line.
        if (const std::optional<std::size_t> length = parseReport(line, report)) {
            const bool sent = api_.write(device, report.data(), *length) >= 0;
            console_.print(sent ? Message::SendOk : Message::SendFailed);
        } else {
            console_.print(Message::SendError);
        }
        std::this_thread::sleep_for(kPollPause);
    }
}

void HidEchoSession::readReports(hid_device *device)
{
    std::array<unsigned char, kReportSize> report{};
    while (running_) {
        const int length = api_.read(device, report.data(), report.size());
        // A read error ends only the reader; the writer keeps sending until input ends.
        if (length < 0) {
            console_.print(Message::ReadError);
            return;
        }
        // In non-blocking mode a read of 0 means no report was waiting; only the bytes actually
        // read are printed.
        if (length > 0)
            console_.printLine(formatReport(std::span(report).first(static_cast<std::size_t>(length))));
        std::this_thread::sleep_for(kPollPause);
    }
}

} // namespace hidecho
