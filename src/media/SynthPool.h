#pragma once

#include <QString>
#include <QtGlobal>
#include <condition_variable>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

// A FluidSynth synthesizer with its sound font loaded.
struct WarmSynth {
    _fluid_hashtable_t* settings = nullptr;
    _fluid_synth_t* synth = nullptr;
    quint64 generation = 0;      // the pool's sound font it was loaded for
    qint64 framesRendered = 0;   // counted by its holder: where the synth's own block stands
    explicit operator bool() const { return synth != nullptr; }
};

// As newly loaded, for a new file or a jump: the rest of the block the synthesizer
// already computed is played out (it would open the new sound with the end of the old
// one), then every voice, channel and effect tail is reset. Its MIDI player must be gone.
void SilenceSynth(WarmSynth& synth);

// Synthesizers loaded ahead and taken back after a file instead of being freed. Loading
// a sound font costs tens of milliseconds of a core and freeing one a few: a play call
// on a busy machine can afford neither, nor a load running beside it. Two are kept for
// the current sound font, one for the music playing and one for the music replacing it;
// once both exist, changing music loads and frees nothing.
class SynthPool {
public:
    static constexpr int kKeptForPlayback = 2;

    // The program's pool. Decoders hold on to it, so it outlives every one of them.
    static std::shared_ptr<SynthPool> shared();

    explicit SynthPool(int kept = kKeptForPlayback) : kept_(kept) {}
    ~SynthPool();
    SynthPool(const SynthPool&) = delete;
    SynthPool& operator=(const SynthPool&) = delete;

    // Loads for this sound font on a thread of its own until enough exist; the idle ones of
    // another font are dropped.
    void prepare(const QString& soundFont);
    // A synthesizer for this sound font: an idle one, else the one loading (waited for),
    // else one loaded here. Empty when the sound font does not load.
    WarmSynth take(const QString& soundFont);
    // Back from a holder that deleted its MIDI player: silenced and kept for the next
    // file, or freed when enough are idle or the sound font has changed since.
    void giveBack(WarmSynth synth);

    // Synthesizers loaded so far, in the background or not, and those waiting to be taken.
    int loads() const;
    int idle() const;

private:
    void switchFont(const QString& soundFont, std::vector<WarmSynth>& dropped);
    void startLoadingIfShort();
    void loadAhead();
    bool enoughKept() const { return int(idle_.size()) + lent_ >= kept_; }

    const int kept_;

    mutable std::mutex mutex_;
    std::condition_variable loaded_;
    QString font_;
    quint64 generation_ = 0;      // counts font switches
    std::vector<WarmSynth> idle_;
    int lent_ = 0;                // taken for the current font, not back yet
    bool loading_ = false;        // the loading thread runs
    bool stopping_ = false;
    int loads_ = 0;
    std::future<void> loader_;
};
