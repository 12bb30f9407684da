#pragma once

#include "media/AudioDecoder.h"
#include "media/MidiTempoMap.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// Standard MIDI files rendered by FluidSynth with a General MIDI sound font.
class MidiDecoder final : public AudioDecoder {
public:
    static constexpr int kSampleRate = 44100;

    // nullptr when the file is no well-formed MIDI file or the sound font does not load;
    // `soundFontMissing` tells the two apart.
    static std::unique_ptr<MidiDecoder> open(const QByteArray& smf, const QString& soundFont,
                                             bool* soundFontMissing);
    // Loads the sound font into a synthesizer on a thread of its own, so that the next
    // open() finds it ready instead of loading it on the caller's thread (a sound font
    // takes a tenth of a second and more). Each open() prepares the one after it.
    static void prepareSoundFont(const QString& soundFont);
    ~MidiDecoder() override;

    int sampleRate() const override { return kSampleRate; }
    int channels() const override { return 2; }
    qint64 frameCount() const override { return frames_; }
    qint64 read(float* interleaved, qint64 frames) override;
    bool seek(qint64 frame) override;

private:
    MidiDecoder(QByteArray smf, MidiTempoMap tempo);
    bool startPlayerAt(qint64 tick);

    QByteArray smf_;
    MidiTempoMap tempo_;
    qint64 frames_ = 0;
    qint64 rendered_ = 0;
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
};
