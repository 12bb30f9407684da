#include "media/SynthPool.h"

#include "media/MidiDecoder.h"
#include "media/ThreadPriority.h"

#include <QFile>
#include <fluidsynth.h>
#include <vector>

namespace {

// FluidSynth's own default gain is far quieter than recorded music.
constexpr double kSynthGain = 0.5;

WarmSynth loadSynth(const QString& soundFont, quint64 generation)
{
    WarmSynth loaded;
    loaded.generation = generation;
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

void freeSynth(WarmSynth& loaded)
{
    if (loaded.synth)
        delete_fluid_synth(loaded.synth);
    if (loaded.settings)
        delete_fluid_settings(loaded.settings);
    loaded = {};
}

void freeAll(std::vector<WarmSynth>& synths)
{
    for (WarmSynth& synth : synths)
        freeSynth(synth);
    synths.clear();
}

}  // namespace

void SilenceSynth(WarmSynth& synth)
{
    const int block = fluid_synth_get_internal_bufsize(synth.synth);
    const int rest = block > 0 ? int((block - synth.framesRendered % block) % block) : 0;
    if (rest > 0) {
        std::vector<float> scratch(size_t(2 * rest));
        fluid_synth_write_float(synth.synth, rest, scratch.data(), 0, 2, scratch.data(), 1, 2);
    }
    synth.framesRendered = 0;
    fluid_synth_system_reset(synth.synth);
    // The reset alone leaves voices sounding out their release, and reverb and chorus
    // keep the phase of their modulation. Setting the rate cuts every voice and starts
    // the effects over as in a new synthesizer. (Deprecated for the click it makes in
    // sound that plays on, of which there is none here.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    fluid_synth_set_sample_rate(synth.synth, float(MidiDecoder::kSampleRate));
#pragma GCC diagnostic pop
}

std::shared_ptr<SynthPool> SynthPool::shared()
{
    static const std::shared_ptr<SynthPool> pool = std::make_shared<SynthPool>();
    return pool;
}

SynthPool::~SynthPool()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (loader_.valid())
        loader_.wait();
    freeAll(idle_);
}

void SynthPool::prepare(const QString& soundFont)
{
    std::vector<WarmSynth> dropped;
    {
        std::lock_guard lock(mutex_);
        switchFont(soundFont, dropped);
        startLoadingIfShort();
    }
    freeAll(dropped);
}

WarmSynth SynthPool::take(const QString& soundFont)
{
    std::vector<WarmSynth> dropped;
    WarmSynth synth;
    quint64 generation = 0;
    {
        std::unique_lock lock(mutex_);
        switchFont(soundFont, dropped);
        loaded_.wait(lock, [this] { return !idle_.empty() || !loading_; });
        if (!idle_.empty()) {
            synth = idle_.back();
            idle_.pop_back();
        }
        ++lent_;  // before loading here, so that the thread started below loads no extra one
        generation = generation_;
    }
    freeAll(dropped);
    if (!synth) {
        synth = loadSynth(soundFont, generation);
        std::lock_guard lock(mutex_);
        ++loads_;
        if (!synth && generation == generation_)
            --lent_;
    }
    if (synth) {
        std::lock_guard lock(mutex_);
        startLoadingIfShort();
    }
    return synth;
}

void SynthPool::giveBack(WarmSynth synth)
{
    if (!synth)
        return;
    SilenceSynth(synth);
    {
        std::lock_guard lock(mutex_);
        const bool current = synth.generation == generation_;
        if (current)
            --lent_;
        if (current && !stopping_ && int(idle_.size()) < kept_) {
            idle_.push_back(synth);
            loaded_.notify_all();
            return;
        }
    }
    freeSynth(synth);
}

int SynthPool::loads() const
{
    std::lock_guard lock(mutex_);
    return loads_;
}

int SynthPool::idle() const
{
    std::lock_guard lock(mutex_);
    return int(idle_.size());
}

void SynthPool::switchFont(const QString& soundFont, std::vector<WarmSynth>& dropped)
{
    if (soundFont == font_ && generation_ > 0)
        return;
    font_ = soundFont;
    ++generation_;
    lent_ = 0;
    dropped.swap(idle_);
}

void SynthPool::startLoadingIfShort()
{
    if (loading_ || stopping_ || enoughKept())
        return;
    loading_ = true;
    if (loader_.valid())
        loader_.wait();  // it has finished its work and is only returning
    loader_ = std::async(std::launch::async, [this] { loadAhead(); });
}

void SynthPool::loadAhead()
{
    RaiseDecodingPriority();
    for (;;) {
        QString font;
        quint64 generation = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || enoughKept()) {
                loading_ = false;
                loaded_.notify_all();
                return;
            }
            font = font_;
            generation = generation_;
        }
        WarmSynth synth = loadSynth(font, generation);
        {
            std::lock_guard lock(mutex_);
            ++loads_;
            if (synth && generation == generation_ && !stopping_) {
                idle_.push_back(synth);
                loaded_.notify_all();
                continue;
            }
            if (!synth) {
                // The font does not load; whoever takes one finds out and says so.
                loading_ = false;
                loaded_.notify_all();
                return;
            }
        }
        freeSynth(synth);  // loaded for a sound font no longer wanted
    }
}
