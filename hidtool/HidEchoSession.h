#pragma once

#include "hidtool/HidApi.h"

#include <atomic>
#include <istream>

namespace hidecho {

class Console;

// One run of the tool: names the device from the first input line, then a writer
// thread sends every typed report while a reader thread prints every report the
// device sends, until "exit" or the end of input.
class HidEchoSession
{
public:
    HidEchoSession(const HidApi &api, std::istream &in, Console &console);

    // Returns the exit code: 0 after a session, 1 when the device could not be used.
    int run();

private:
    void writeReports(hid_device *device);
    void readReports(hid_device *device);

    const HidApi &api_;
    std::istream &in_;
    Console &console_;
    // Cleared by the main thread once the writer has ended; polled by the reader.
    std::atomic<bool> running_{true};
};

} // namespace hidecho
