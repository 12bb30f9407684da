#include "FakeHidDevice.h"

#include "hidtool/HexText.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <sstream>
#include <string>

namespace hidecho::fake {
namespace {

struct FakeDevice
{
    std::mutex mutex;
    DeviceScript script;
    std::ostream *log = nullptr;
    // Set by fakeOpen when the script lets opening succeed, and cleared by fakeClose. While it is
    // false, read and write log "... after close" and return -1.
    bool open = false;

    void record(const std::string &line)
    {
        *log << line << '\n';
        log->flush();
    }
};

FakeDevice &device()
{
    static FakeDevice instance;
    return instance;
}

// Every successful open returns the address of the same static byte. A handle is accepted only if
// it equals this pointer and the device is open.
hid_device *handle()
{
    static char token;
    return reinterpret_cast<hid_device *>(&token);
}

std::string hex4(unsigned short value)
{
    char text[5];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

hid_device *fakeOpen(unsigned short vendorId, unsigned short productId, const wchar_t *)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    d.record("open " + hex4(vendorId) + ' ' + hex4(productId));
    // The device counts as open only when opening succeeds. After a failed open, later calls log
    // "after close".
    d.open = !d.script.openFails;
    return d.open ? handle() : nullptr;
}

int fakeSetNonblocking(hid_device *dev, int nonblock)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    d.record(d.open && dev == handle() ? "nonblocking " + std::to_string(nonblock) : "nonblocking after close");
    return d.script.nonblockingFails ? -1 : 0;
}

int fakeRead(hid_device *dev, unsigned char *data, size_t length)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    if (!d.open || dev != handle()) {
        d.record("read after close");
        return -1;
    }
    if (!d.script.reports.empty()) {
        // The front report is moved out and then popped. A report longer than the caller's buffer
        // is cut to `length` bytes, and the rest is lost.
        const std::vector<unsigned char> report = std::move(d.script.reports.front());
        d.script.reports.pop_front();
        const size_t count = std::min(length, report.size());
        std::memcpy(data, report.data(), count);
        return static_cast<int>(count);
    }
    // With no reports left, a read returns 0 for "nothing waiting", or -1 once "read-error" is
    // scripted.
    return d.script.readFails ? -1 : 0;
}

int fakeWrite(hid_device *dev, const unsigned char *data, size_t length)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    if (!d.open || dev != handle()) {
        d.record("write after close");
        return -1;
    }
    std::string line = "write " + formatReport({data, length});
    // formatReport follows every byte with a blank, so bytes 01 02 give "write 01 02 ". Dropping
    // the last character leaves "write 01 02".
    line.pop_back(); // the dump's trailing blank
    d.record(line);
    return d.script.writeFails ? -1 : static_cast<int>(length);
}

void fakeClose(hid_device *dev)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    d.record(d.open && dev == handle() ? "close" : "close after close");
    d.open = false;
}

int fakeExit()
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    d.record(d.open ? "exit while open" : "exit");
    return 0;
}

std::vector<unsigned char> parseHex(const std::string &text)
{
    std::vector<unsigned char> bytes;
    // Reads two digits at a time, and an odd trailing digit is ignored: "abc" gives the single
    // byte 0xab. std::stoi throws when a pair does not start with a hexadecimal digit.
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace

DeviceScript parseDeviceScript(std::istream &in)
{
    DeviceScript script;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string verb, argument;
        // Only the first two words of a line count. Blank lines and unknown verbs are skipped. A
        // later line for the same flag overrides an earlier one, while each "report" line queues
        // one more report.
        words >> verb >> argument;
        if (verb == "open")
            script.openFails = argument == "fail";
        else if (verb == "nonblocking")
            script.nonblockingFails = argument == "fail";
        else if (verb == "write")
            script.writeFails = argument == "fail";
        else if (verb == "read-error")
            script.readFails = true;
        else if (verb == "report")
            script.reports.push_back(parseHex(argument));
    }
    return script;
}

HidApi installFakeDevice(DeviceScript script, std::ostream &log)
{
    FakeDevice &d = device();
    const std::lock_guard lock(d.mutex);
    d.script = std::move(script);
    d.log = &log;
    // Reset so that a newly installed script always starts with the device closed.
    d.open = false;
    return {fakeOpen, fakeSetNonblocking, fakeRead, fakeWrite, fakeClose, fakeExit};
}

} // namespace hidecho::fake
