#pragma once

#include <string_view>

namespace hidecho {

// Every message the tool prints, each on a line of its own.
enum class Message {
    Ready,             // "准备就绪"
    InitError,         // "初始化错误"
    CannotOpen,        // "无法打开设备"
    NonblockingFailed, // "设置非阻塞失败"
    Opened,            // "已经打开设备"
    SendError,         // "发送数据错误"
    SendOk,            // "发送数据成功"
    SendFailed,        // "发送数据失败"
    ReadError,         // "读取错误"
};

enum class ConsoleEncoding { Utf8, Gbk };

// The message's bytes in the console's encoding.
std::string_view messageText(Message message, ConsoleEncoding encoding);

// GBK for a Chinese national code set (as the C library names it), else UTF-8.
ConsoleEncoding encodingForCodeset(std::string_view codeset);

// The encoding of this process's console: its code page on Windows, the locale's
// code set elsewhere.
ConsoleEncoding detectConsoleEncoding();

} // namespace hidecho
