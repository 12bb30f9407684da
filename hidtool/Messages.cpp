/*
 * Maps each message to its text in UTF-8 or GBK and picks one of the two from the console's
 * encoding. messageText reads a table that follows the enumeration's order. encodingForCodeset
 * compares a code-set name against the Chinese national sets without regard to case.
 * detectConsoleEncoding gives it the locale's code set, or on Windows decides from the console
 * code page.
 */
#include "hidtool/Messages.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace hidecho {
namespace {

struct MessageText
{
    std::string_view utf8;
    std::string_view gbk;
};

// In the order of the enumeration.
constexpr MessageText kTexts[] = {
    {"准备就绪", "\xd7\xbc\xb1\xb8\xbe\xcd\xd0\xf7"},
    {"初始化错误", "\xb3\xf5\xca\xbc\xbb\xaf\xb4\xed\xce\xf3"},
    {"无法打开设备", "\xce\xde\xb7\xa8\xb4\xf2\xbf\xaa\xc9\xe8\xb1\xb8"},
    {"设置非阻塞失败", "\xc9\xe8\xd6\xc3\xb7\xc7\xd7\xe8\xc8\xfb\xca\xa7\xb0\xdc"},
    {"已经打开设备", "\xd2\xd1\xbe\xad\xb4\xf2\xbf\xaa\xc9\xe8\xb1\xb8"},
    {"发送数据错误", "\xb7\xa2\xcb\xcd\xca\xfd\xbe\xdd\xb4\xed\xce\xf3"},
    {"发送数据成功", "\xb7\xa2\xcb\xcd\xca\xfd\xbe\xdd\xb3\xc9\xb9\xa6"},
    {"发送数据失败", "\xb7\xa2\xcb\xcd\xca\xfd\xbe\xdd\xca\xa7\xb0\xdc"},
    {"读取错误", "\xb6\xc1\xc8\xa1\xb4\xed\xce\xf3"},
};

} // namespace

std::string_view messageText(Message message, ConsoleEncoding encoding)
{
    // The enumerator's underlying value is the row index, so a new message needs its row at the
    // same position.
    const MessageText &text = kTexts[static_cast<int>(message)];
    return encoding == ConsoleEncoding::Gbk ? text.gbk : text.utf8;
}

ConsoleEncoding encodingForCodeset(std::string_view codeset)
{
    std::string name(codeset);
    // Upper-casing lets a lower-case name match; for example "gb18030" becomes "GB18030" and gives
    // Gbk.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    for (std::string_view chinese : {"GBK", "GB2312", "GB18030", "CP936", "EUC-CN"}) {
        if (name == chinese)
            return ConsoleEncoding::Gbk;
    }
    return ConsoleEncoding::Utf8;
}

ConsoleEncoding detectConsoleEncoding()
{
#ifdef _WIN32
    // Code page 936 gives Gbk; any other code page, UTF-8's included, gives Utf8.
    return GetConsoleOutputCP() == 936 ? ConsoleEncoding::Gbk : ConsoleEncoding::Utf8;
#else
    // The environment's locale must be adopted first, or nl_langinfo reports the "C" locale's code
    // set, which is not in the Chinese list.
    std::setlocale(LC_CTYPE, "");
    return encodingForCodeset(nl_langinfo(CODESET));
#endif
}

} // namespace hidecho
