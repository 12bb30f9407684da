#include "media/MidiDecoder.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <fluidsynth.h>
#include <future>
#include <mutex>
#ifdef __linux__
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// Notes still sound after the last event; this much of their release is played.
constexpr double kReleaseTailSeconds = 1.0;
// FluidSynth's own default gain is far quieter than recorded music.
constexpr double kSynthGain = 0.5;

// A synthesizer with its sound font loaded.
struct LoadedSynth {
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

LoadedSynth loadSynth(const QString& soundFont)
{
    LoadedSynth loaded;
    loaded.settings = new_fluid_settings();
    fluid_settings_setnum(loaded.settings, "synth.sample-rate", MidiDecoder::kSampleRate);
    fluid_settings_setnum(loaded.settings, "synth.gain", kSynthGain);
    // The player must follow the samples we render, not the wall clock.
    fluid_settings_setstr(loaded.settings, "player.timing-source", "sample");
    fluid_settings_setint(loaded.settings, "synth.lock-memory", 0);
    loaded.synth = new_fluid_synth(loaded.settings);
    if (!loaded.synth
        || fluid_synth_sfload(loaded.synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
        if (loaded.synth)
            delete_fluid_synth(loaded.synth);
        delete_fluid_settings(loaded.settings);
        return {};
    }
    return loaded;
}

void freeSynth(LoadedSynth& loaded)
{
    if (loaded.synth)
        delete_fluid_synth(loaded.synth);
    if (loaded.settings)
        delete_fluid_settings(loaded.settings);
    loaded = {};
}

// One synthesizer loaded ahead, for the sound font last asked for.
class SynthPool {
public:
    static SynthPool& instance()
    {
        static SynthPool pool;
        return pool;
    }
    ~SynthPool()
    {
        std::lock_guard lock(mutex_);
        dropPending();
    }

    void prepare(const QString& soundFont)
    {
        std::lock_guard lock(mutex_);
        if (pending_.valid() && pendingFont_ == soundFont)
            return;
        dropPending();
        startPending(soundFont);
    }

    // The prepared synthesizer when it is for this font (waiting for it when it is still
    // loading), else one loaded here; the next one starts loading either way.
    LoadedSynth take(const QString& soundFont)
    {
        std::unique_lock lock(mutex_);
        LoadedSynth loaded;
        if (pending_.valid() && pendingFont_ == soundFont)
            loaded = pending_.get();
        else
            dropPending();
        startPending(soundFont);
        lock.unlock();
        return loaded.synth ? loaded : loadSynth(soundFont);
    }

private:
    void startPending(const QString& soundFont)
    {
        pendingFont_ = soundFont;
        pending_ = std::async(std::launch::async, [soundFont] {
#ifdef __linux__
            // Part of getting music out in time, like decoding (see StreamFeeder).
            setpriority(PRIO_PROCESS, id_t(syscall(SYS_gettid)), -10);
#endif
            return loadSynth(soundFont);
        });
    }
    void dropPending()
    {
        if (pending_.valid()) {
            LoadedSynth unused = pending_.get();
            freeSynth(unused);
        }
    }

    std::mutex mutex_;
    QString pendingFont_;
    std::future<LoadedSynth> pending_;
};

}  // namespace

void MidiDecoder::prepareSoundFont(const QString& soundFont)
{
    if (QFile::exists(soundFont))
        SynthPool::instance().prepare(soundFont);
}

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
    const LoadedSynth loaded = SynthPool::instance().take(soundFont);
    if (!loaded.synth) {
        *soundFontMissing = true;
        return nullptr;
    }
    decoder->settings_ = loaded.settings;
    decoder->synth_ = loaded.synth;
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
