/*
 * Synthesises mono Sound buffers at kRate and mixes them into stereo. Each generator builds its
 * sound sample by sample from oscillators, noise shaped by Biquad filters, and exponential or adsr
 * envelopes. Mix holds left, right and a mono reverb send of equal length. play adds a sound with
 * equal-power panning and a short end fade, and in a looping mix, writes past the end wrap round
 * to the start. applyReverb turns the send into room sound in both channels, and master scales to
 * a target RMS with soft clipping. Callers are expected to play everything first, then apply
 * reverb, then master.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace synth {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

std::size_t samples(double seconds)
{
    // Negative durations become zero samples, and fractions of a sample are truncated.
    return std::size_t(std::max(0.0, seconds) * kRate);
}

float noise(Random& random)
{
    // Uniform white noise in [-1, 1).
    return std::uniform_real_distribution<float>(-1.0f, 1.0f)(random);
}

// Direct-form biquad after the usual cookbook formulas.
class Biquad
{
public:
    static Biquad lowPass(double hz, double q) { Biquad f; f.set(0, hz, q); return f; }
    static Biquad highPass(double hz, double q) { Biquad f; f.set(1, hz, q); return f; }
    static Biquad bandPass(double hz, double q) { Biquad f; f.set(2, hz, q); return f; }

    // kind 0 is low-pass, 1 is high-pass and any other value is band-pass. The coefficients are
    // divided by a0 so the filter needs no separate normalisation.
    void set(int kind, double hz, double q)
    {
        // The cutoff is kept between 10 Hz and 0.45 of the rate, below Nyquist, where the formulas
        // stay stable.
        hz = std::clamp(hz, 10.0, kRate * 0.45);
        const double w = kTwoPi * hz / kRate;
        const double alpha = std::sin(w) / (2 * q);
        const double c = std::cos(w);
        double b0, b1, b2;
        if (kind == 0) {
            b0 = (1 - c) / 2; b1 = 1 - c; b2 = (1 - c) / 2;
        } else if (kind == 1) {
            b0 = (1 + c) / 2; b1 = -(1 + c); b2 = (1 + c) / 2;
        } else {
            b0 = alpha; b1 = 0; b2 = -alpha;
        }
        const double a0 = 1 + alpha;
        m_b0 = b0 / a0; m_b1 = b1 / a0; m_b2 = b2 / a0;
        m_a1 = -2 * c / a0; m_a2 = (1 - alpha) / a0;
    }

    // Transposed direct form II, with all past input and output carried in the two state values.
    float operator()(float x)
    {
        const double y = m_b0 * x + m_z1;
        m_z1 = m_b1 * x - m_a1 * y + m_z2;
        m_z2 = m_b2 * x - m_a2 * y;
        return float(y);
    }

private:
    // The defaults make an unset filter pass its input unchanged (b0 = 1, everything else 0).
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0, m_z1 = 0, m_z2 = 0;
};

// Band-limited sawtooth step (polyBLEP), free of the harsh aliasing of a naive ramp.
class Saw
{
public:
    float next(double hz)
    {
        const double dt = hz / kRate;
        // The ramp runs from -1 to 1 as the phase goes from 0 to 1. blep smooths the jump where
        // the phase wraps.
        double v = 2 * m_phase - 1 - blep(m_phase, dt);
        m_phase += dt;
        if (m_phase >= 1)
            m_phase -= 1;
        return float(v);
    }

private:
    // The correction is nonzero only within one step of the wrap: just after it (t < dt) and just
    // before it (t > 1 - dt). Everywhere else the plain ramp is used.
    static double blep(double t, double dt)
    {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1;
        }
        if (t > 1 - dt) {
            t = (t - 1) / dt;
            return t * t + t + t + 1;
        }
        return 0;
    }
    double m_phase = 0;
};

// Attack, decay to sustain, release at `held` seconds.
float adsr(double t, double held, double attack, double decay, double sustain, double release)
{
    double level;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1 - (1 - sustain) * (t - attack) / decay;
    else
        level = sustain;
    // Release scales whatever level the note has reached, falling linearly to zero over release
    // seconds after held. For example, with attack 0.004, decay 0.12 and sustain 0.75, the level
    // at 0.064 s is 1 - 0.25 * 0.06 / 0.12 = 0.875.
    if (t > held)
        level *= std::max(0.0, 1 - (t - held) / release);
    return float(level);
}

// Metallic tone of six detuned square waves, the classic electronic cymbal source.
float metallic(double t)
{
    static const std::array<double, 6> hz{205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    float sum = 0;
    for (double f : hz)
        sum += std::fmod(t * f * 1.9, 1.0) < 0.5 ? 1.0f : -1.0f;
    // Depends only on t, so callers can stretch the tone by scaling t (crash uses 1.3,
    // smallCymbals 2.1). The result stays within [-1, 1].
    return sum / 6;
}

} // namespace

double noteHz(int midi)
{
    // Equal temperament with 69 at 440 Hz, so 81 gives 880 Hz and 60 about 261.6 Hz.
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Sound kick(Random& random)
{
    Sound s(samples(0.42));
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch falls from 166 Hz towards 46 Hz. Accumulating phase instead of computing
        // sin(2π f t) keeps the sweep continuous.
        phase += kTwoPi * (46 + 120 * std::exp(-t * 32)) / kRate;
        const double body = std::sin(phase) * std::exp(-t * 7.5);
        // A 4 ms noise click at the start, fading linearly.
        const double click = t < 0.004 ? noise(random) * (1 - t / 0.004) * 0.5 : 0;
        // tanh saturates the sum so the attack stays round instead of exceeding 1.
        s[i] = float(std::tanh(1.6 * (body + click)));
    }
    return s;
}

Sound snare(Random& random)
{
    Sound s(samples(0.28));
    Biquad hp = Biquad::highPass(1400, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double tone = (std::sin(kTwoPi * 186 * t) + 0.6 * std::sin(kTwoPi * 332 * t)) * std::exp(-t * 28) * 0.45;
        const double rattle = hp(noise(random)) * std::exp(-t * 15);
        s[i] = float(tone + rattle * 0.9);
    }
    return s;
}

Sound clap(Random& random)
{
    Sound s(samples(0.32));
    Biquad bp = Biquad::bandPass(1150, 0.9);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The tail starts only at 27 ms, after three 9 ms bursts at 0, 9 and 18 ms. Each sample
        // takes the loudest of the bursts and the tail.
        double env = std::exp(-std::max(0.0, t - 0.027) * 16) * (t >= 0.027 ? 1 : 0);
        for (double burst : {0.0, 0.009, 0.018})
            if (t >= burst && t < burst + 0.009)
                env = std::max(env, std::exp(-(t - burst) * 230));
        s[i] = bp(noise(random)) * float(env) * 2.2f;
    }
    return s;
}

Sound hiHat(Random& random, bool open)
{
    Sound s(samples(open ? 0.42 : 0.09));
    Biquad hp = Biquad::highPass(7200, 0.8);
    // Two identical high-passes in series for a steeper slope than one gives.
    Biquad hp2 = Biquad::highPass(7200, 0.8);
    // The open hat lasts longer (0.42 s against 0.09 s) and decays more slowly.
    const double decay = open ? 8.5 : 55;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] = hp2(hp(0.6f * noise(random) + 0.5f * metallic(t))) * float(std::exp(-t * decay));
    }
    return s;
}

Sound crash(Random& random, double seconds)
{
    Sound s(samples(seconds));
    Biquad hp = Biquad::highPass(3800, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // A 2 ms attack ramp. A fast component fades in the first tenth of a second, leaving a
        // slower exponential tail.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t * 2.0) * (0.8 + 0.2 * std::exp(-t * 20));
        s[i] = hp(0.7f * noise(random) + 0.45f * metallic(t * 1.3)) * float(env);
    }
    return s;
}

Sound tom(Random& random, double hz)
{
    Sound s(samples(0.55));
    double phase = 0;
    Biquad lp = Biquad::lowPass(900, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch starts 45% above hz and settles onto it.
        phase += kTwoPi * hz * (1 + 0.45 * std::exp(-t * 18)) / kRate;
        s[i] = float(std::sin(phase) * std::exp(-t * 6.5) + lp(noise(random)) * std::exp(-t * 40) * 0.3);
    }
    return s;
}

Sound bigDrum(Random& random)
{
    Sound s(samples(1.0));
    double phase = 0;
    Biquad lp = Biquad::lowPass(700, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The pitch sweeps from 118 Hz down to 72 Hz, with an inharmonic partial at 2.3 times the
        // phase.
        phase += kTwoPi * (72 + 46 * std::exp(-t * 14)) / kRate;
        const double body = (std::sin(phase) + 0.3 * std::sin(2.3 * phase)) * std::exp(-t * 4.2);
        const double skin = lp(noise(random)) * std::exp(-t * 28) * 0.6;
        s[i] = float(std::tanh(1.3 * (body + skin)));
    }
    return s;
}

Sound smallCymbals(Random& random)
{
    Sound s(samples(0.7));
    Biquad bp = Biquad::bandPass(5200, 1.2);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double ring = std::sin(kTwoPi * 3120 * t) * 0.35 + std::sin(kTwoPi * 4470 * t) * 0.25;
        s[i] = float((bp(noise(random)) * 1.4 + ring * 0.5 + metallic(t * 2.1) * 0.2) * std::exp(-t * 6.5));
    }
    return s;
}

Sound woodBlock(double hz)
{
    Sound s(samples(0.12));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        s[i] = float((std::sin(kTwoPi * hz * t) + 0.4 * std::sin(kTwoPi * hz * 2.76 * t)) * std::exp(-t * 55));
    }
    return s;
}

Sound gong(Random& random, double hz, double seconds)
{
    Sound s(samples(seconds));
    // Inharmonic partials; the higher ones bloom a moment after the strike, as on bronze.
    const std::array<double, 9> ratio{1.0, 1.52, 2.16, 2.79, 3.42, 4.13, 5.0, 5.92, 6.85};
    std::array<double, 9> phase{};
    for (double& p : phase)
        p = std::uniform_real_distribution<double>(0, kTwoPi)(random);
    Biquad lp = Biquad::lowPass(1200, 0.7);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The whole pitch sinks by up to 1.5% as the gong rings.
        const double glide = 1 - 0.015 * (1 - std::exp(-t * 3));
        double v = 0;
        for (std::size_t k = 0; k < ratio.size(); ++k) {
            // Partial k swells at rate 40/(k+1), so the higher partials arrive later. They also
            // decay faster and start quieter.
            const double bloom = 1 - std::exp(-t * (40.0 / (k + 1)));
            v += std::sin(kTwoPi * hz * ratio[k] * glide * t + phase[k]) * bloom * std::exp(-t * (0.9 + 0.35 * k)) / (1 + 0.4 * k);
        }
        v += lp(noise(random)) * std::exp(-t * 25) * 0.6;
        s[i] = float(v * 0.55);
    }
    return s;
}

Sound pluck(Random& random, double hz, double seconds, double brightness)
{
    // Karplus-Strong string: a burst of filtered noise circulating in a delay line.
    const std::size_t ring = samples(seconds + 1.2);
    Sound s(ring);
    // The two-point average in the loop adds half a sample of delay, so half a sample is taken off
    // the period to keep the pitch. A period of at least 2 keeps the line usable at very high
    // frequencies.
    const std::size_t period = std::max<std::size_t>(2, std::size_t(std::lround(kRate / hz - 0.5)));
    std::vector<float> line(period);
    float smooth = 0;
    // A one-pole low-pass on the initial noise: brightness 1 leaves it raw, and lower values dull
    // the attack.
    for (float& v : line) {
        smooth += float(brightness) * (noise(random) - smooth);
        v = smooth;
    }
    // The factor is applied once per trip round the line, which is hz times per second. The decay
    // alone therefore halves the sound after 0.9 + 1.6 * (1 - brightness) seconds: 1.14 s at
    // brightness 0.85.
    const double decay = std::pow(0.5, 1.0 / (hz * (0.9 + 1.6 * (1 - brightness)))); // halves in ~1 s at 1 Hz scale
    std::size_t index = 0;
    float previous = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const float current = line[index];
        line[index] = float((current + previous) * 0.5 * decay);
        previous = current;
        index = (index + 1) % period;
        // The buffer runs 1.2 s past the note. After seconds, an exponential release damps what
        // remains.
        const double release = t > seconds ? std::exp(-(t - seconds) * 9) : 1;
        s[i] = float(current * release);
    }
    return s;
}

Sound bass(double hz, double seconds)
{
    Sound s(samples(seconds + 0.06));
    Saw saw;
    Biquad lp;
    double sub = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // The filter is retuned every 32 samples, with its cutoff falling from 1780 Hz towards 280
        // Hz for a plucked bass attack.
        if (i % 32 == 0)
            lp.set(0, 280 + 1500 * std::exp(-t * 14), 1.1);
        sub += kTwoPi * hz / 2 / kRate;
        // sub advances at half the frequency but is read doubled, so this sine sounds at hz itself
        // under the saw.
        const double raw = saw.next(hz) * 0.7 + std::sin(sub * 2) * 0.6;
        s[i] = lp(float(raw)) * adsr(t, seconds, 0.004, 0.12, 0.75, 0.05);
    }
    return s;
}

Sound lead(double hz, double seconds)
{
    // The extra 0.12 s leaves room for the 0.09 s adsr release after the note.
    Sound s(samples(seconds + 0.12));
    Saw a, b;
    Biquad lp;
    double sq = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        // Vibrato of 0.4% at 5.6 Hz starts only after 0.16 s, so the attack is steady.
        const double vibrato = 1 + (t > 0.16 ? 0.004 * std::sin(kTwoPi * 5.6 * t) : 0);
        if (i % 32 == 0)
            lp.set(0, 2600 + 3800 * std::exp(-t * 9), 0.9);
        sq += hz * vibrato / kRate;
        const double square = std::fmod(sq, 1.0) < 0.5 ? 0.25 : -0.25;
        // Two saws detuned 0.4% up and down beat against each other for width, and a quiet square
        // adds hollowness.
        const double raw = 0.5 * a.next(hz * vibrato * 1.004) + 0.5 * b.next(hz * vibrato * 0.996) + square;
        s[i] = lp(float(raw)) * adsr(t, seconds, 0.006, 0.16, 0.7, 0.09);
    }
    return s;
}

Sound flute(Random& random, double hz, double seconds)
{
    Sound s(samples(seconds + 0.15));
    Biquad breath = Biquad::bandPass(hz * 2, 2.5);
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        const double vibrato = 1 + (t > 0.2 ? 0.005 * std::sin(kTwoPi * 5.2 * t) : 0);
        phase += kTwoPi * hz * vibrato / kRate;
        const double tone = std::sin(phase) + 0.22 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        // Band-passed breath noise around the second harmonic, strongest at the note's start.
        const double air = breath(noise(random)) * (0.35 + 0.8 * std::exp(-t * 18));
        s[i] = float((tone + air) * adsr(t, seconds, 0.035, 0.2, 0.85, 0.12));
    }
    return s;
}

Sound bell(double hz, double seconds)
{
    Sound s(samples(seconds));
    // Partials of a struck bell relative to its strike note: hum, prime, minor third, fifth, octave and above.
    struct Partial { double ratio, gain, decay; };
    const std::array<Partial, 8> partials{{{0.5, 0.35, 1.1}, {1.0, 0.8, 1.7}, {1.19, 0.35, 2.4}, {1.5, 0.25, 2.8},
                                           {2.0, 0.45, 3.4}, {2.51, 0.2, 4.5}, {2.66, 0.15, 5.5}, {3.01, 0.12, 6.5}}};
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (const Partial& p : partials)
            v += p.gain * std::sin(kTwoPi * hz * p.ratio * t) * std::exp(-t * p.decay);
        // A 1.5 ms attack ramp avoids a click. The result is halved because the partial gains add
        // up to well over 1.
        s[i] = float(v * std::min(1.0, t / 0.0015) * 0.5);
    }
    return s;
}

Sound pad(const std::vector<double>& hz, double seconds)
{
    Sound s(samples(seconds + 0.6));
    // Two saws per frequency, 0.3% sharp and flat. The sum is divided by the voice count so a
    // chord is no louder than one note.
    std::vector<Saw> voices(hz.size() * 2);
    Biquad lp = Biquad::lowPass(1300, 0.6);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / kRate;
        double v = 0;
        for (std::size_t k = 0; k < hz.size(); ++k)
            v += voices[2 * k].next(hz[k] * 1.003) + voices[2 * k + 1].next(hz[k] * 0.997);
        s[i] = lp(float(v / (2 * hz.size()))) * adsr(t, seconds, 0.35, 0.3, 0.8, 0.55);
    }
    return s;
}

Sound applause(Random& random, double seconds)
{
    Sound s(samples(seconds));
    std::uniform_real_distribution<double> unit(0, 1);
    // Hundreds of single claps with their own colour and timing: breaking out at once,
    // thinning out towards the end.
    const int claps = int(seconds * 260);
    for (int c = 0; c < claps; ++c) {
        const double at = c == 0 ? 0.0 : unit(random) * seconds;
        // Density ramps from 0.35 to 1 within about the first 0.1 s and falls linearly to zero
        // over the last 1.4 s.
        const double density = std::min(1.0, 0.35 + at / 0.15) * std::min(1.0, (seconds - at) / 1.4);
        if (c > 0 && unit(random) > density)
            continue;
        Biquad bp = Biquad::bandPass(700 + unit(random) * 1900, 1.2 + unit(random));
        const double decay = 90 + unit(random) * 160;
        const float gain = float(0.4 + unit(random) * 0.6);
        const std::size_t start = samples(at);
        // Each clap lasts 50 ms and is cut at the buffer's end.
        for (std::size_t i = 0; i < samples(0.05) && start + i < s.size(); ++i)
            s[start + i] += bp(noise(random)) * gain * float(std::exp(-double(i) / kRate * decay));
    }
    return s;
}

// All three buffers share one length, which frames() and the loop wrapping rely on.
Mix::Mix(double seconds, bool looping)
    : m_looping(looping)
    , m_left(samples(seconds))
    , m_right(samples(seconds))
    , m_send(samples(seconds))
{
}

void Mix::add(std::vector<float>& channel, std::size_t at, float value)
{
    // A write past the end is dropped in a one-shot mix. In a looping mix it wraps to the start,
    // so tails ring over the loop's join.
    if (at >= channel.size()) {
        if (!m_looping)
            return;
        at %= channel.size();
    }
    channel[at] += value;
}

void Mix::play(double atSeconds, const Sound& sound, float gain, float pan, float reverb)
{
    // Equal-power pan: pan -1 to 1 maps to an angle of 0 to π/2. The √2 factor makes centre pan
    // give each side exactly gain, and pan -1 gives the left side √2 times gain and the right side
    // nothing.
    const double angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * kPi / 4;
    const float l = gain * float(std::cos(angle)) * float(std::sqrt(2.0));
    const float r = gain * float(std::sin(angle)) * float(std::sqrt(2.0));
    const std::size_t start = std::size_t(std::lround(std::max(0.0, atSeconds + m_shift) * kRate));
    // The last 5 ms, or the last quarter of a shorter sound, ramp down linearly so a sound cut
    // short ends without a click.
    const std::size_t fade = std::min<std::size_t>(samples(0.005), sound.size() / 4);
    for (std::size_t i = 0; i < sound.size(); ++i) {
        const std::size_t left = sound.size() - i;
        const float v = left <= fade ? sound[i] * float(left) / float(fade + 1) : sound[i];
        add(m_left, start + i, v * l);
        add(m_right, start + i, v * r);
        // The send is mono and ignores pan. Its level is the sound times gain times reverb.
        if (reverb > 0)
            add(m_send, start + i, v * gain * reverb);
    }
}

void Mix::applyReverb(float roomSize, float damping, float wet)
{
    // A Schroeder-Moorer room: eight damped combs and four all-passes per side, the
    // right side slightly detuned for width.
    struct Comb
    {
        std::vector<float> buffer;
        std::size_t index = 0;
        float store = 0;
        float process(float in, float feedback, float damp)
        {
            // Returns the sample delayed by the buffer's length. The fed-back copy passes through
            // a one-pole low-pass, so highs die faster as damp grows.
            const float out = buffer[index];
            store = out * (1 - damp) + store * damp;
            buffer[index] = in + store * feedback;
            index = (index + 1) % buffer.size();
            return out;
        }
    };
    struct AllPass
    {
        std::vector<float> buffer;
        std::size_t index = 0;
        float process(float in)
        {
            const float stored = buffer[index];
            buffer[index] = in + stored * 0.5f;
            index = (index + 1) % buffer.size();
            // A feedback of 0.5 spreads echoes densely without colouring the level.
            return stored - in;
        }
    };
    const std::array<int, 8> combTuning{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    const std::array<int, 4> allPassTuning{556, 441, 341, 225};
    struct Side
    {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    std::array<Side, 2> sides;
    for (int s = 0; s < 2; ++s) {
        for (int n : combTuning)
            sides[s].combs.push_back(Comb{std::vector<float>(n + s * 23, 0.0f)});
        for (int n : allPassTuning)
            sides[s].allPasses.push_back(AllPass{std::vector<float>(n + s * 23, 0.0f)});
    }
    const std::size_t n = frames();
    // A loop runs through twice: the second pass starts with the first pass's tail in
    // the room, exactly as when the loop repeats, and is the one kept.
    const int passes = m_looping ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
        for (std::size_t i = 0; i < n; ++i) {
            // The send is scaled down to 0.03 because eight combs feeding back at roomSize build
            // up strongly.
            const float in = m_send[i] * 0.03f;
            float out[2];
            for (int s = 0; s < 2; ++s) {
                float sum = 0;
                for (Comb& c : sides[s].combs)
                    sum += c.process(in, roomSize, damping);
                for (AllPass& a : sides[s].allPasses)
                    sum = a.process(sum);
                out[s] = sum;
            }
            // Only the last pass is added to the channels. The first pass of a loop only fills the
            // room.
            if (pass == passes - 1) {
                m_left[i] += out[0] * wet;
                m_right[i] += out[1] * wet;
            }
        }
}

void Mix::master(float rmsDb, double fadeOutSeconds)
{
    double energy = 0;
    for (std::size_t i = 0; i < frames(); ++i)
        energy += m_left[i] * m_left[i] + m_right[i] * m_right[i];
    // RMS over both channels together. max keeps an empty mix from dividing by zero, and a silent
    // mix is left untouched.
    const double rms = std::sqrt(energy / std::max<std::size_t>(1, 2 * frames()));
    if (rms <= 0)
        return;
    // The gain that brings the RMS to rmsDb. For -14.5 dB the target RMS is 10^(-0.725), about
    // 0.188.
    const float gain = float(std::pow(10.0, rmsDb / 20.0) / rms);
    // tanh rounds off the rare peaks instead of clipping them; being memoryless it
    // keeps a loop's join intact.
    const std::size_t fade = samples(fadeOutSeconds);
    for (std::size_t i = 0; i < frames(); ++i) {
        float f = 1;
        // Over the last fade frames the factor falls linearly from 1 to 1/fade.
        if (fade > 0 && i + fade >= frames())
            f = float(frames() - i) / float(fade);
        // tanh caps the output, and 0.97 keeps the peaks just below full scale.
        m_left[i] = 0.97f * std::tanh(m_left[i] * gain) * f;
        m_right[i] = 0.97f * std::tanh(m_right[i] * gain) * f;
    }
}

} // namespace synth
