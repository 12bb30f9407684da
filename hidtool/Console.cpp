/*
 * Writes whole lines under one mutex, flushing after each line. A Message is first turned into
 * text in the console's encoding.
 */
#include "hidtool/Console.h"

namespace hidecho {

Console::Console(std::ostream &out, ConsoleEncoding encoding)
    : out_(out)
    , encoding_(encoding)
{
}

void Console::print(Message message)
{
    printLine(messageText(message, encoding_));
}

void Console::printLine(std::string_view text)
{
    const std::lock_guard lock(mutex_);
    out_ << text << '\n';
    out_.flush();
}

} // namespace hidecho
