// hidecho over the scripted fake device, for process-level tests. The script is
// the file named by HIDECHO_FAKE_SCRIPT; the device's call log goes to the file
// named by HIDECHO_FAKE_LOG.
#include "FakeHidDevice.h"

#include "hidtool/Console.h"
#include "hidtool/HidEchoSession.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

int main()
{
    const char *scriptPath = std::getenv("HIDECHO_FAKE_SCRIPT");
    const char *logPath = std::getenv("HIDECHO_FAKE_LOG");
    std::ifstream scriptFile(scriptPath ? scriptPath : "");
    std::ofstream log(logPath ? logPath : "/dev/null");

    const hidecho::HidApi api = hidecho::fake::installFakeDevice(hidecho::fake::parseDeviceScript(scriptFile), log);
    hidecho::Console console(std::cout, hidecho::detectConsoleEncoding());
    return hidecho::HidEchoSession(api, std::cin, console).run();
}
