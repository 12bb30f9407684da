#pragma once

#include "media/AudioDecoder.h"
#include "media/MidiTempoMap.h"
#include "media/SynthPool.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct _fluid_player_t;

// Standard MIDI files rendered by FluidSynth with a General MIDI sound font.
class MidiDecoder final : public AudioDecoder {
public:
    static constexpr int kSampleRate = 44100;

    // nullptr when the file is no well-formed MIDI file or the sound font does not load;
    // `soundFontMissing` tells the two apart. The synthesizer comes from `pool` and goes
    // back to it with the decoder.
    static std::unique_ptr<MidiDecoder> open(const QByteArray& smf, const QString& soundFont,
                                             bool* soundFontMissing,
                                             std::shared_ptr<SynthPool> pool = SynthPool::shared());
    // Loads the sound font into synthesizers on a thread of their own, so that open()
    // finds one ready instead of loading it on the caller's thread (tens of milliseconds
    // for a small sound font, seconds for a large one).
    static void prepareSoundFont(const QString& soundFont);
    ~MidiDecoder() override;

    int sampleRate() const override { return kSampleRate; }
    int channels() const override { return 2; }
    qint64 frameCount() const override { return frames_; }
    qint64 read(float* interleaved, qint64 frames) override;
    bool seek(qint64 frame) override;

private:
    MidiDecoder(QByteArray smf, MidiTempoMap tempo, std::shared_ptr<SynthPool> pool);
    bool startPlayerAt(qint64 tick);

    QByteArray smf_;
    MidiTempoMap tempo_;
    qint64 frames_ = 0;
    qint64 rendered_ = 0;
    std::shared_ptr<SynthPool> pool_;
    WarmSynth synth_;
    _fluid_player_t* player_ = nullptr;
};
