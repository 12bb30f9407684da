#pragma once

#include "media/AudioOutput.h"
#include "media/EffectSettings.h"
#include "media/SpectrumAnalyzer.h"
#include "media/SpectrumSource.h"

#include <QObject>
#include <QString>
#include <memory>

class PlaybackEngine;
class PlaybackStream;

enum class PlayStatus { None = 0, Playing = 1, Stopped = 2, Paused = 3, Stalled = 4 };

// The program's one audio player: one stream at a time (every new sound replaces the
// current one), with the operator's volume, balance, ten-band equaliser and reverb kept
// across streams. Called from the user-interface thread only; the sound itself is
// processed on the output's thread.
class TBassPlay : public QObject, public SpectrumSource {
    Q_OBJECT
public:
    static constexpr int kOutputRate = 44100;
    static constexpr int kBandCount = Equalizer::kBands;
    static inline const QString kDefaultSoundFont = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");

    // Without an output, plays through the sound device (SDL2).
    explicit TBassPlay(std::unique_ptr<AudioOutput> output = nullptr, QObject* parent = nullptr);
    ~TBassPlay() override;

    // Opens the output; a problem is told through OnMessage (the program plays on silently).
    bool InitDevice();
    void FreeDevice();

    // A missing file returns false and changes nothing; a file that cannot be decoded
    // is refused with a message and the current sound plays on.
    bool PlayFile(const QString& file, bool loop);
    bool ChangeMusic(const QString& file, bool loop);
    bool Resume();
    bool Stop();
    bool Pause();

    // With no stream the status is Stopped, as a freshly opened player reads.
    PlayStatus Status() const;
    bool IsPlaying() const { return Status() == PlayStatus::Playing; }
    bool HasStream() const { return stream_ != nullptr; }
    qint64 LengthMs() const;
    qint64 PositionMs() const;  // 0 unless playing or paused
    void SeekMs(qint64 ms);

    // Peak of the sound as played, 0..32768 a side: left in the low half, right in the high.
    // 0 while nothing plays.
    quint32 Level() const;
    int LeftLevel() const { return int(Level() & 0xFFFF); }
    int RightLevel() const { return int(Level() >> 16); }

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    bool IsMuted() const { return !(volume_ > 0); }
    void SetMuted(bool on);
    bool IsLooping() const;
    void SetLooping(bool on);
    float Pan() const { return pan_; }
    void SetPan(float pan);

    // 512 magnitudes of the sound before volume and balance (so a muted player still
    // shows its music); false and zeros unless playing or paused.
    bool GetSpectrum(std::array<float, kBins>& out) override;

    bool IsEqualizerEnabled() const { return effects_.equalizer; }
    void SetEqualizerEnabled(bool on);
    int BandGain(int band) const;
    void SetBandGain(int band, int gainDb);  // only while the equaliser is on
    bool IsReverbEnabled() const { return effects_.reverb; }
    void SetReverbEnabled(bool on);
    int ReverbLevel() const { return effects_.reverbLevel; }
    void SetReverbLevel(int level);  // only while reverb is on

    QString FileName() const;
    QString InfoText() const;
    QString EffectsToString() const;
    void EffectsFromString(const QString& text);

    // Blocks the sound device asked for while decoding had fallen behind (gaps heard).
    quint64 Underruns() const;

    // Why the last PlayFile or ChangeMusic failed.
    QString LastError() const { return lastError_; }
    void SetSoundFont(const QString& path) { soundFont_ = path; }

signals:
    void OnVolumeChange();
    void OnStateChange();
    // A device problem or a refused file, in the operator's words, for the shell to show.
    void OnMessage(const QString& text);

private:
    bool startStream(const QString& file, bool loop, bool stopFirst);
    // Opens the file and gives its stream to the engine; false with lastError_ set.
    bool handOver(const QString& file, bool loop, bool stopFirst, bool& stopped);
    void pushEffects();

    std::unique_ptr<AudioOutput> output_;
    std::unique_ptr<PlaybackEngine> engine_;
    PlaybackStream* stream_ = nullptr;  // the newest stream handed to the engine, which owns it
    SpectrumAnalyzer analyzer_;

    float volume_ = 1.f;
    float savedVolume_ = 0.f;
    float pan_ = 0.f;
    EffectSettings effects_;
    QString soundFont_ = kDefaultSoundFont;
    QString lastError_;
};
