#include "media/BassPlayer.h"

#include "media/AudioFileOpener.h"
#include "media/EffectsText.h"
#include "media/MidiDecoder.h"
#include "media/PlaybackEngine.h"
#include "media/PlaybackStream.h"
#include "media/Reverb.h"
#include "media/SdlAudioOutput.h"
#include "media/StreamInfoText.h"
#include "media/ThreadPriority.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace {

float clampUnit(float v, float low)
{
    return std::isnan(v) ? 0.f : std::clamp(v, low, 1.f);
}

}  // namespace

TBassPlay::TBassPlay(std::unique_ptr<AudioOutput> output, QObject* parent)
    : QObject(parent),
      output_(output ? std::move(output) : std::make_unique<SdlAudioOutput>()),
      engine_(std::make_unique<PlaybackEngine>(kOutputRate))
{
    pushEffects();
}

TBassPlay::~TBassPlay()
{
    output_->close();  // the engine and its streams go only once nothing pulls from them
}

bool TBassPlay::InitDevice()
{
    // MIDI music then starts without waiting for its sound font.
    MidiDecoder::prepareSoundFont(soundFont_);
    const QString library = output_->incompatibleLibrary();
    if (!library.isEmpty())
        emit OnMessage(LibraryVersionMessage(library));
    const DeviceError error = output_->open(kOutputRate, engine_.get());
    if (error == DeviceError::None)
        return true;
    emit OnMessage(DeviceErrorMessage(error));
    return false;
}

void TBassPlay::FreeDevice()
{
    output_->close();
    engine_->freeRetired();
}

bool TBassPlay::PlayFile(const QString& file, bool loop)
{
    return startStream(file, loop, false);
}

bool TBassPlay::ChangeMusic(const QString& file, bool loop)
{
    return startStream(file, loop, true);
}

bool TBassPlay::startStream(const QString& file, bool loop, bool stopFirst)
{
    if (!QFileInfo(file).isFile()) {
        engine_->freeRetired();
        lastError_ = QStringLiteral("文件\"%1\"不存在！").arg(QFileInfo(file).fileName());
        return false;  // nothing changes, and nothing is said: callers try optional files
    }
    bool stopped = false;
    if (!handOver(file, loop, stopFirst, stopped)) {
        emit OnMessage(lastError_);
        return false;
    }
    if (stopped)
        emit OnStateChange();
    SetVolume(volume_);
    SetPan(pan_);
    emit OnStateChange();
    return true;
}

bool TBassPlay::handOver(const QString& file, bool loop, bool stopFirst, bool& stopped)
{
    // From here until the engine has the new stream, this thread runs ahead of other
    // programs' work: on a busy machine the wait for a core, not the work, is what
    // delays new music. Nothing in here waits for the operator.
    RaisedPriorityScope urgent;
    engine_->freeRetired();  // first: a MIDI stream gives its synthesizer back for this one
    // The file is opened before the current sound is touched, so a file that cannot be
    // played leaves the music going.
    OpenedAudio opened = OpenAudioFile(file, soundFont_);
    if (!opened.decoder) {
        lastError_ = opened.error;
        return false;
    }
    lastError_.clear();
    if (stopFirst && IsPlaying()) {
        stream_->stop();
        stopped = true;
    }

    const qint64 bytes = QFileInfo(file).size();
    auto stream = std::make_unique<PlaybackStream>(std::move(opened.decoder), file, bytes, loop, kOutputRate);
    stream_ = stream.get();
    engine_->submit(std::move(stream));  // the engine attaches the effects to the new stream
    return true;
}

bool TBassPlay::Resume()
{
    if (stream_) {
        if (stream_->state() == StreamState::Stopped)
            stream_->requestSeek(0);  // before play(): see PlaybackStream::render
        stream_->play();
    }
    emit OnStateChange();
    return stream_ != nullptr;
}

bool TBassPlay::Stop()
{
    if (stream_)
        stream_->stop();
    emit OnStateChange();
    return stream_ != nullptr;
}

bool TBassPlay::Pause()
{
    const bool pausing = IsPlaying();
    if (pausing)
        stream_->pause();
    emit OnStateChange();
    return pausing;
}

PlayStatus TBassPlay::Status() const
{
    if (!stream_)
        return PlayStatus::Stopped;
    switch (stream_->state()) {
    case StreamState::Playing:
        return PlayStatus::Playing;
    case StreamState::Paused:
        return PlayStatus::Paused;
    case StreamState::Stopped:
        return PlayStatus::Stopped;
    }
    return PlayStatus::None;
}

qint64 TBassPlay::LengthMs() const
{
    return stream_ ? stream_->lengthFrames() * 1000 / stream_->sampleRate() : 0;
}

qint64 TBassPlay::PositionMs() const
{
    if (!stream_ || stream_->state() == StreamState::Stopped)
        return 0;
    return stream_->positionFrames() * 1000 / stream_->sampleRate();
}

void TBassPlay::SeekMs(qint64 ms)
{
    if (stream_)
        stream_->requestSeek(ms * stream_->sampleRate() / 1000);
}

quint32 TBassPlay::Level() const
{
    return IsPlaying() ? engine_->levelWord() : 0;
}

quint64 TBassPlay::Underruns() const
{
    return engine_->underruns();
}

void TBassPlay::SetVolume(float volume)
{
    volume_ = clampUnit(volume, 0.f);
    engine_->setVolume(volume_);
    emit OnVolumeChange();
}

void TBassPlay::SetMuted(bool on)
{
    if (on) {
        savedVolume_ = volume_;
        SetVolume(0.f);
    } else {
        SetVolume(savedVolume_ > 0.1f ? savedVolume_ : 0.5f);
    }
}

bool TBassPlay::IsLooping() const
{
    return stream_ && stream_->looping();
}

void TBassPlay::SetLooping(bool on)
{
    if (stream_)
        stream_->setLooping(on);
    emit OnStateChange();
}

void TBassPlay::SetPan(float pan)
{
    pan_ = clampUnit(pan, -1.f);
    engine_->setPan(pan_);
}

bool TBassPlay::GetSpectrum(std::array<float, kBins>& out)
{
    const PlayStatus status = Status();
    SampleHistory::Samples samples;
    if (!stream_ || (status != PlayStatus::Playing && status != PlayStatus::Paused)
        || !engine_->recentSamples(samples)) {
        out.fill(0.f);
        return false;
    }
    analyzer_.analyze(samples, out);
    return true;
}

void TBassPlay::SetEqualizerEnabled(bool on)
{
    effects_.equalizer = on;
    pushEffects();
}

int TBassPlay::BandGain(int band) const
{
    return band >= 0 && band < kBandCount ? effects_.bandGains[size_t(band)] : 0;
}

void TBassPlay::SetBandGain(int band, int gainDb)
{
    if (!effects_.equalizer || band < 0 || band >= kBandCount)
        return;
    effects_.bandGains[size_t(band)] = Equalizer::clampGain(gainDb);
    pushEffects();
}

void TBassPlay::SetReverbEnabled(bool on)
{
    effects_.reverb = on;
    pushEffects();
}

void TBassPlay::SetReverbLevel(int level)
{
    if (!effects_.reverb)
        return;
    effects_.reverbLevel = std::clamp(level, 0, Reverb::kMaxLevel);
    pushEffects();
}

void TBassPlay::pushEffects()
{
    engine_->setEffects(effects_);
}

QString TBassPlay::FileName() const
{
    return stream_ ? QFileInfo(stream_->path()).fileName() : QString();
}

QString TBassPlay::InfoText() const
{
    if (!stream_)
        return StreamInfoText(0, 0, 0);
    return StreamInfoText(stream_->sampleRate(), stream_->fileBytes(),
                          double(stream_->lengthFrames()) / stream_->sampleRate());
}

QString TBassPlay::EffectsToString() const
{
    // Reverb that is off is written as level 0, so it stays off when read back.
    EffectsText text;
    text.reverbLevel = effects_.reverb ? effects_.reverbLevel : 0;
    text.bandGains = effects_.bandGains;
    return text.toString();
}

void TBassPlay::EffectsFromString(const QString& text)
{
    if (text.isEmpty())
        return;
    const EffectsText read = EffectsText::parse(text);
    // The level is stored first, so switching reverb on applies the level read.
    effects_.reverbLevel = std::clamp(read.reverbLevel, 0, Reverb::kMaxLevel);
    SetReverbEnabled(effects_.reverbLevel > 0);
    for (int i = 0; i < kBandCount; ++i)
        SetBandGain(i, read.bandGains[size_t(i)]);
}
