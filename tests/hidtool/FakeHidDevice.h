#pragma once

#include "hidtool/HidApi.h"

#include <deque>
#include <istream>
#include <ostream>
#include <vector>

namespace hidecho::fake {

// What the scripted device does. Script lines:
//   open fail | nonblocking fail | write fail | read-error | report <hex digits>
// Reports are handed out in order, one per read; after them a read fails when
// "read-error" is set and otherwise finds nothing waiting.
struct DeviceScript
{
    bool openFails = false;
    bool nonblockingFails = false;
    bool writeFails = false;
    bool readFails = false;
    std::deque<std::vector<unsigned char>> reports;
};

DeviceScript parseDeviceScript(std::istream &in);

// Makes the scripted device the one behind the returned table. Every call except
// polling reads is logged to `log` as one line ("open 0483 5750", "write 0102",
// "close", ...); a call on a closed device logs "<call> after close".
HidApi installFakeDevice(DeviceScript script, std::ostream &log);

} // namespace hidecho::fake
