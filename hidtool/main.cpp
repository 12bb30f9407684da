#include "hidtool/Console.h"
#include "hidtool/HidEchoSession.h"

#include <iostream>

// Exchanges raw reports with a USB HID device named on the first input line.
int main()
{
    hidecho::Console console(std::cout, hidecho::detectConsoleEncoding());
    return hidecho::HidEchoSession(hidecho::systemHidApi(), std::cin, console).run();
}
