#pragma once

#include "hidtool/Messages.h"

#include <mutex>
#include <ostream>
#include <string_view>

namespace hidecho {

// Standard output shared by the writer and reader threads: every line goes out
// whole and at once, so lines of the two threads never mix inside a line.
class Console
{
public:
    Console(std::ostream &out, ConsoleEncoding encoding);

    void print(Message message);
    void printLine(std::string_view text);

private:
    std::mutex mutex_;
    std::ostream &out_;
    const ConsoleEncoding encoding_;
};

} // namespace hidecho
