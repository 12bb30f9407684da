/*
 * Renders a MIDI file through a pooled FluidSynth synthesizer. open checks the file by building
 * its tempo map, takes a synth and starts a player. read pulls stereo frames up to a length
 * computed from that map, and seek rebuilds the player at the tick the map gives for the requested
 * time.
 */
#include "media/MidiDecoder.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <fluidsynth.h>

namespace {

// Notes still sound after the last event; this much of their release is played.
constexpr double kReleaseTailSeconds = 1.0;

}  // namespace

void MidiDecoder::prepareSoundFont(const QString& soundFont)
{
    if (QFile::exists(soundFont))
        SynthPool::shared()->prepare(soundFont);
}

std::unique_ptr<MidiDecoder> MidiDecoder::open(const QByteArray& smf, const QString& soundFont,
                                               bool* soundFontMissing,
                                               std::shared_ptr<SynthPool> pool)
{
    *soundFontMissing = false;
    // The file is parsed before the sound font is checked, so a broken file leaves
    // soundFontMissing false.
    auto tempo = MidiTempoMap::parse(smf);
    if (!tempo)
        return nullptr;
    if (!QFile::exists(soundFont)) {
        *soundFontMissing = true;
        return nullptr;
    }

    std::unique_ptr<MidiDecoder> decoder(new MidiDecoder(smf, *tempo, pool));
    decoder->synth_ = pool->take(soundFont);
    if (!decoder->synth_) {
        *soundFontMissing = true;
        return nullptr;
    }
    if (!decoder->startPlayerAt(0))
        return nullptr;
    return decoder;
}

MidiDecoder::MidiDecoder(QByteArray smf, MidiTempoMap tempo, std::shared_ptr<SynthPool> pool)
    : smf_(std::move(smf)), tempo_(std::move(tempo)), pool_(std::move(pool))
{
    // For example, a 10 s file gives ceil(11 × 44100) = 485100 frames.
    frames_ = qint64(std::ceil((tempo_.durationSeconds() + kReleaseTailSeconds) * kSampleRate));
}

MidiDecoder::~MidiDecoder()
{
    if (player_)
        delete_fluid_player(player_);
    pool_->giveBack(synth_);
}

// FluidSynth seeks reliably only before a player starts, so a seek builds a new player.
bool MidiDecoder::startPlayerAt(qint64 tick)
{
    if (player_)
        delete_fluid_player(player_);
    player_ = nullptr;
    SilenceSynth(synth_);
    player_ = new_fluid_player(synth_.synth);
    if (!player_ || fluid_player_add_mem(player_, smf_.constData(), size_t(smf_.size())) != FLUID_OK)
        return false;
    // The player takes its tick as an int, hence the cap.
    if (tick > 0)
        fluid_player_seek(player_, int(std::min<qint64>(tick, INT32_MAX)));
    return fluid_player_play(player_) == FLUID_OK;
}

qint64 MidiDecoder::read(float* interleaved, qint64 frames)
{
    // Rendering never goes past frames_, so at the end read returns 0, the same result as a synth
    // failure.
    const qint64 n = std::min(frames, frames_ - rendered_);
    if (n <= 0)
        return 0;
    // Left goes to offset 0 and right to offset 1 of the same buffer, both with stride 2, which
    // yields interleaved stereo.
    if (fluid_synth_write_float(synth_.synth, int(n), interleaved, 0, 2, interleaved, 1, 2) != FLUID_OK)
        return 0;
    rendered_ += n;
    synth_.framesRendered += n;
    return n;
}

bool MidiDecoder::seek(qint64 frame)
{
    frame = std::clamp<qint64>(frame, 0, frames_);
    // The frame becomes seconds, then a tick: for example, frame 88200 is 2.0 s. rendered_ then
    // counts on from the new frame.
    if (!startPlayerAt(tempo_.tickAt(double(frame) / kSampleRate)))
        return false;
    rendered_ = frame;
    return true;
}
