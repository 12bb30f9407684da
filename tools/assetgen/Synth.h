#pragma once

#include <cstddef>
#include <random>
#include <vector>

// A small synthesizer: instruments render one note each as a mono sample vector, a Mix
// places notes on a stereo timeline with a reverb send, and master() makes the result
// ready to write. Everything is deterministic (seeded noise), so builds are repeatable.
namespace synth {

constexpr int kRate = 44100;
using Sound = std::vector<float>;
using Random = std::mt19937;

double noteHz(int midi);

// Drums and percussion.
Sound kick(Random& random);
Sound snare(Random& random);
Sound clap(Random& random);
Sound hiHat(Random& random, bool open);
Sound crash(Random& random, double seconds = 2.4);
Sound tom(Random& random, double hz);
Sound bigDrum(Random& random);       // low festival drum
Sound smallCymbals(Random& random);  // bright hand cymbals
Sound woodBlock(double hz);
Sound gong(Random& random, double hz, double seconds);

// Pitched instruments; `seconds` is how long the note is held.
Sound pluck(Random& random, double hz, double seconds, double brightness = 0.6);
Sound bass(double hz, double seconds);
Sound lead(double hz, double seconds);
Sound flute(Random& random, double hz, double seconds);
Sound bell(double hz, double seconds);
Sound pad(const std::vector<double>& hz, double seconds);
Sound applause(Random& random, double seconds);

// A stereo timeline. A looping mix wraps whatever rings past its end onto its start,
// so the loop joins without a gap or a cut-off tail.
class Mix
{
public:
    Mix(double seconds, bool looping);
    std::size_t frames() const { return m_left.size(); }
    bool looping() const { return m_looping; }

    // Shifts everything played afterwards later by `seconds`: the file then starts that
    // long before the music's beat one, which puts a loop's join between two notes
    // instead of onto the first beat's attack.
    void startEarly(double seconds) { m_shift = seconds; }

    // pan -1 (left) .. 1 (right); `reverb` is the share sent to the room. The sound's
    // last few milliseconds are faded, so a note cut short never clicks.
    void play(double atSeconds, const Sound& sound, float gain, float pan = 0, float reverb = 0.15f);

    // Adds the room's response to everything sent to it (call once, after the notes).
    void applyReverb(float roomSize = 0.82f, float damping = 0.25f, float wet = 1.0f);
    // Loudness to about `rmsDb` dBFS with a soft, memoryless peak limit; fades a one-shot's tail.
    void master(float rmsDb, double fadeOutSeconds = 0);

    const std::vector<float>& left() const { return m_left; }
    const std::vector<float>& right() const { return m_right; }

private:
    void add(std::vector<float>& channel, std::size_t at, float value);

    bool m_looping;
    double m_shift = 0;
    std::vector<float> m_left, m_right, m_send;
};

} // namespace synth
