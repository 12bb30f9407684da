#pragma once

#include <QString>

// Why an audio device could not be opened. The values are the codes the operator's
// messages were always keyed by.
enum class DeviceError {
    None = 0,
    Memory = 1,
    NoDriver = 3,
    Format = 6,
    AlreadyOpen = 14,
    No3D = 21,
    BadDevice = 23,
    NoSystemAudio = 39,
    Unknown = -1,
};

// "音频驱动初始化错误：" followed by the text for the error.
QString DeviceErrorMessage(DeviceError error);
// The message for a sound library whose version does not fit.
QString LibraryVersionMessage(const QString& libraryFile);
