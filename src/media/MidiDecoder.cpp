#include "media/MidiDecoder.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <fluidsynth.h>

namespace {

// Notes still sound after the last event; this much of their release is played.
constexpr double kReleaseTailSeconds = 1.0;
// FluidSynth's own default gain is far quieter than recorded music.
constexpr double kSynthGain = 0.5;

}  // namespace

std::unique_ptr<MidiDecoder> MidiDecoder::open(const QByteArray& smf, const QString& soundFont,
                                               bool* soundFontMissing)
{
    *soundFontMissing = false;
    auto tempo = MidiTempoMap::parse(smf);
    if (!tempo)
        return nullptr;
    if (!QFile::exists(soundFont)) {
        *soundFontMissing = true;
        return nullptr;
    }

    std::unique_ptr<MidiDecoder> decoder(new MidiDecoder(smf, *tempo));
    decoder->settings_ = new_fluid_settings();
    fluid_settings_setnum(decoder->settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setnum(decoder->settings_, "synth.gain", kSynthGain);
    // The player must follow the samples we render, not the wall clock.
    fluid_settings_setstr(decoder->settings_, "player.timing-source", "sample");
    fluid_settings_setint(decoder->settings_, "synth.lock-memory", 0);
    decoder->synth_ = new_fluid_synth(decoder->settings_);
    if (!decoder->synth_
        || fluid_synth_sfload(decoder->synth_, QFile::encodeName(soundFont).constData(), 1)
               == FLUID_FAILED) {
        *soundFontMissing = true;
        return nullptr;
    }
    if (!decoder->startPlayerAt(0))
        return nullptr;
    return decoder;
}

MidiDecoder::MidiDecoder(QByteArray smf, MidiTempoMap tempo)
    : smf_(std::move(smf)), tempo_(std::move(tempo))
{
    frames_ = qint64(std::ceil((tempo_.durationSeconds() + kReleaseTailSeconds) * kSampleRate));
}

MidiDecoder::~MidiDecoder()
{
    if (player_)
        delete_fluid_player(player_);
    if (synth_)
        delete_fluid_synth(synth_);
    if (settings_)
        delete_fluid_settings(settings_);
}

// FluidSynth seeks reliably only before a player starts, so a seek builds a new player.
bool MidiDecoder::startPlayerAt(qint64 tick)
{
    if (player_)
        delete_fluid_player(player_);
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (!player_ || fluid_player_add_mem(player_, smf_.constData(), size_t(smf_.size())) != FLUID_OK)
        return false;
    if (tick > 0)
        fluid_player_seek(player_, int(std::min<qint64>(tick, INT32_MAX)));
    return fluid_player_play(player_) == FLUID_OK;
}

qint64 MidiDecoder::read(float* interleaved, qint64 frames)
{
    const qint64 n = std::min(frames, frames_ - rendered_);
    if (n <= 0)
        return 0;
    if (fluid_synth_write_float(synth_, int(n), interleaved, 0, 2, interleaved, 1, 2) != FLUID_OK)
        return 0;
    rendered_ += n;
    return n;
}

bool MidiDecoder::seek(qint64 frame)
{
    frame = std::clamp<qint64>(frame, 0, frames_);
    if (!startPlayerAt(tempo_.tickAt(double(frame) / kSampleRate)))
        return false;
    rendered_ = frame;
    return true;
}
