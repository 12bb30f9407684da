/*
 * Turns a device error code into the operator's Chinese message: reason picks a fixed text for
 * each code, and DeviceErrorMessage puts one common prefix in front of it.
 */
#include "media/DeviceError.h"

namespace {

QString reason(DeviceError error)
{
    switch (error) {
    case DeviceError::Memory:
        return QStringLiteral("没有足够的内存！");
    case DeviceError::NoDriver:
        return QStringLiteral("没有可用的设备驱动程序。该设备可能已经在使用！");
    case DeviceError::Format:
        return QStringLiteral("指定的音频格式不支持。请尝试改变频率和其它参数！");
    case DeviceError::AlreadyOpen:
        return QStringLiteral("音频设备已经被初始化。BASS_Free必须调用之前就被初始化！");
    case DeviceError::No3D:
        return QStringLiteral("无法初始化3D支持！");
    case DeviceError::BadDevice:
        return QStringLiteral("音频驱动设备无效，请检查声卡驱动程序！");
    case DeviceError::NoSystemAudio:
        return QStringLiteral("DirectX(或 ALSA) 没有安装！");
    case DeviceError::Unknown:
        return QStringLiteral("未知错误原因！");
    // None, and any value outside the listed codes, falls through to an empty reason, so the full
    // message is then the prefix alone.
    case DeviceError::None:
        break;
    }
    return {};
}

}  // namespace

QString DeviceErrorMessage(DeviceError error)
{
    return QStringLiteral("音频驱动初始化错误：") + reason(error);
}

QString LibraryVersionMessage(const QString& libraryFile)
{
    // The file name replaces %1 and is shown in quotes.
    return QStringLiteral("\"%1\" 文件版本不合适! ").arg(libraryFile);
}
