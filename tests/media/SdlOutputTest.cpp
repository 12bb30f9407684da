/*
 * Tests TBassPlay's SDL output from start to finish, choosing SDL's driver through environment
 * variables set before InitDevice. With the disk driver, what the device plays goes to a raw file,
 * which the test reads back as interleaved stereo floats and checks for the tone's level and
 * pitch. An unknown driver makes InitDevice fail with a single message, yet the file still plays
 * to its end. A third test checks the message text for every DeviceError code.
 */
#include "TestAudio.h"

#include "media/SdlAudioOutput.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <gtest/gtest.h>

using namespace testaudio;

namespace {

// Waits (bounded) for a condition that a real-time output brings about.
template <typename Condition>
bool eventually(Condition done, int limitMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    // Polls every 20 ms and gives up once more than limitMs has passed, so a condition that is
    // never met fails the test instead of hanging it.
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

std::vector<float> readFloats(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // A trailing part of a float is dropped; a file that cannot be opened gives an empty vector.
    std::vector<float> samples(size_t(bytes.size()) / sizeof(float));
    std::memcpy(samples.data(), bytes.constData(), samples.size() * sizeof(float));
    return samples;
}

TEST(SdlAudioOutput, DiskDriverReceivesTheTone)
{
    QTemporaryDir dir;
    const QString raw = dir.filePath(QStringLiteral("device.raw"));
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(raw));

    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeWav(wav, {1000, 0.5, 3.0});
    TBassPlay player;  // the real output
    QStringList messages;
    QObject::connect(&player, &TBassPlay::OnMessage, [&](const QString& m) { messages << m; });
    ASSERT_TRUE(player.InitDevice()) << messages.join('\n').toStdString();
    ASSERT_TRUE(player.PlayFile(wav, false));

    // Waits for 0.6 s of stereo float output, in bytes: at 44100 Hz that is 26460 frames times 2
    // channels times 4 bytes, or 211680 bytes.
    const qint64 wanted = qint64(0.6 * TBassPlay::kOutputRate) * 2 * sizeof(float);
    ASSERT_TRUE(eventually([&] { return QFileInfo(raw).size() >= wanted; }));
    player.FreeDevice();
    // No error message may have been raised while the device was open.
    EXPECT_TRUE(messages.isEmpty());

    const std::vector<float> written = readFloats(raw);
    // Skips leading silence so the measured block starts where the tone begins.
    size_t start = 0;  // the device may have started before the file played
    while (start < written.size() && written[start] == 0.f)
        ++start;
    // Rounds down to an even index so the block starts on a left sample; a first nonzero value at
    // index 7 gives a start of 6.
    start &= ~size_t(1);
    const size_t frames = 16384;
    ASSERT_GE(written.size(), start + 2 * frames);
    const std::vector<float> tone(written.begin() + long(start), written.begin() + long(start + 2 * frames));
    // A sine of amplitude 0.5 peaks at 0.5 and has an RMS of 0.5 divided by the square root of 2,
    // about 0.354.
    EXPECT_NEAR(peak(tone, 0), 0.5, 0.01);
    EXPECT_NEAR(rms(tone, 1), 0.5 / std::sqrt(2.0), 0.01);
    int crossings = 0;
    // Counts sign changes on the left channel by stepping two samples at a time. A sine crosses
    // zero twice per cycle, so at 44100 Hz the 16384 frames (about 0.3715 s) of a 1000 Hz tone
    // hold about 743 crossings, and 371.5 / 0.3715 gives about 1000.
    for (size_t i = 2; i < tone.size(); i += 2)
        crossings += (tone[i - 2] < 0) != (tone[i] < 0);
    EXPECT_NEAR(crossings / 2.0 / (double(frames) / TBassPlay::kOutputRate), 1000, 10);
}

TEST(SdlAudioOutput, WithoutDeviceItSaysSoOnceAndPlaysOnSilently)
{
    QTemporaryDir dir;
    // A driver name SDL does not know, so no device can be opened.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeWav(wav, {1000, 0.5, 0.3});

    TBassPlay player;
    QStringList messages;
    QObject::connect(&player, &TBassPlay::OnMessage, [&](const QString& m) { messages << m; });
    EXPECT_FALSE(player.InitDevice());
    EXPECT_EQ(messages, QStringList{QStringLiteral("音频驱动初始化错误：没有可用的设备驱动程序。该设备可能已经在使用！")});

    // Without a device the player still reports Playing and then reaches Stopped. The message
    // count stays at one, so the failure is reported only once.
    ASSERT_TRUE(player.PlayFile(wav, false));
    EXPECT_EQ(player.Status(), PlayStatus::Playing);
    EXPECT_TRUE(eventually([&] { return player.Status() == PlayStatus::Stopped; }))
        << "the silent output should play the file to its end";
    EXPECT_EQ(messages.size(), 1);
}

TEST(DeviceErrorMessage, EveryCodeHasItsText)
{
    const QString prefix = QStringLiteral("音频驱动初始化错误：");
    // Each code is paired with the text expected after the prefix; None maps to an empty text, so
    // only the prefix is expected for it.
    const std::pair<DeviceError, QString> cases[] = {
        {DeviceError::Memory, QStringLiteral("没有足够的内存！")},
        {DeviceError::NoDriver, QStringLiteral("没有可用的设备驱动程序。该设备可能已经在使用！")},
        {DeviceError::Format, QStringLiteral("指定的音频格式不支持。请尝试改变频率和其它参数！")},
        {DeviceError::AlreadyOpen, QStringLiteral("音频设备已经被初始化。BASS_Free必须调用之前就被初始化！")},
        {DeviceError::No3D, QStringLiteral("无法初始化3D支持！")},
        {DeviceError::BadDevice, QStringLiteral("音频驱动设备无效，请检查声卡驱动程序！")},
        {DeviceError::NoSystemAudio, QStringLiteral("DirectX(或 ALSA) 没有安装！")},
        {DeviceError::Unknown, QStringLiteral("未知错误原因！")},
        {DeviceError::None, QString()},
    };
    for (const auto& [error, text] : cases)
        EXPECT_EQ(DeviceErrorMessage(error), prefix + text) << int(error);
    EXPECT_EQ(LibraryVersionMessage(QStringLiteral("SDL2")), QStringLiteral("\"SDL2\" 文件版本不合适! "));
}

}  // namespace
