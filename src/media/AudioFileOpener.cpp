/*
 * Chooses a decoder for a sound file and turns each way opening can fail into a message for the
 * operator. Files that start with "MThd" go to the MIDI decoder together with the sound font; all
 * others go to the sndfile decoder by path. A decoder whose sample rate falls outside 1000 to
 * 384000 is refused as unsupported or damaged.
 */
#include "media/AudioFileOpener.h"

#include "media/MidiDecoder.h"
#include "media/SndfileDecoder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Beyond this the resampler's buffers would not hold one chunk; no real file is there.
constexpr int kMinSampleRate = 1000;
constexpr int kMaxSampleRate = 384000;

QString quoted(const QString& path)
{
    // Messages name only the file, not its folder.
    return QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
}

OpenedAudio failure(const QString& text)
{
    return {nullptr, text};
}

}  // namespace

OpenedAudio OpenAudioFile(const QString& path, const QString& soundFont)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return failure(QStringLiteral("文件%1不存在！").arg(quoted(path)));
    // Tracker modules are offered by the open dialog, but no installed decoder reads them.
    if (info.suffix().compare(QLatin1String("mod"), Qt::CaseInsensitive) == 0)
        return failure(QStringLiteral("无法播放%1：不支持MOD格式的音乐文件！").arg(quoted(path)));

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("无法打开文件%1：%2").arg(quoted(path), file.errorString()));
    // peek leaves the read position at the start, so readAll below still gets the header.
    const QByteArray head = file.peek(4);

    std::unique_ptr<AudioDecoder> decoder;
    if (head == "MThd") {
        bool soundFontMissing = false;
        decoder = MidiDecoder::open(file.readAll(), soundFont, &soundFontMissing);
        // Checked before the decoder test, so a missing sound font gets its own message instead of
        // the format one.
        if (soundFontMissing)
            return failure(QStringLiteral("无法播放%1：找不到MIDI音色库\"%2\"！")
                               .arg(quoted(path), QDir::toNativeSeparators(soundFont)));
    } else {
        // The sndfile decoder opens the file by path, so this handle is no longer needed.
        file.close();
        decoder = SndfileDecoder::open(path);
    }
    if (!decoder || decoder->sampleRate() < kMinSampleRate
        || decoder->sampleRate() > kMaxSampleRate)
        return failure(QStringLiteral("无法播放%1：文件格式不支持或文件已损坏！").arg(quoted(path)));
    return {std::move(decoder), {}};
}
