/*
 * Composes the program's music and stop sounds as synth::Mix values. Melodies are written as text
 * scores and parsed into notes timed in beats. Each piece function turns beats into seconds from
 * its tempo, lays drums, bass, chords and melody into a Mix through play calls, then calls
 * applyReverb and finally master. scoreErrors parses the same scores again to check that each
 * fills a whole number of bars, which the looping pieces need so that their end meets their start.
 */
#include "Songs.h"

#include <QStringList>

#include <cmath>

using namespace synth;

namespace songs {

namespace {

// One parsed score event, timed in beats so a piece can turn it into seconds with its own tempo.
// Rests keep their slot in the timeline but are skipped when played.
struct Note
{
    double beat;  // start, in beats from the piece's start
    double beats; // length
    int midi;     // -1 for a rest
};

// Turns a note name into a MIDI number. It takes the letter's semitones above C, adds or subtracts
// one for '#' or lower-case 'b', and adds twelve per octave with octave -1 at zero. So "A4" gives
// 9 + 60 = 69 and "F#5" gives 6 + 72 = 78. It expects a letter A to G in either case, an optional
// accidental and an octave number.
int pitch(const QString& name)
{
    static const int offsets[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    const int letter = name.at(0).toUpper().unicode() - 'A';
    int midi = offsets[letter];
    int i = 1;
    if (name.at(i) == QLatin1Char('#')) {
        ++midi;
        ++i;
    } else if (name.at(i) == QLatin1Char('b')) {
        --midi;
        ++i;
    }
    return midi + 12 * (name.mid(i).toInt() + 1);
}

// A score is a list of "pitch:sixteenths" tokens ("E5:2", "F#5:4"), "r" for a rest.
std::vector<Note> parse(const char* score)
{
    std::vector<Note> notes;
    double beat = 0;
    for (const QString& token : QString::fromLatin1(score).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = token.split(QLatin1Char(':'));
        // Sixteenths become beats by dividing by four, so "E5:2" lasts half a beat. A token
        // without a colon gets length zero and takes no time.
        const double beats = parts.value(1).toInt() / 4.0;
        // Each note starts where the previous one ended, so the only gaps in a score are its
        // explicit rests.
        notes.push_back({beat, beats, parts[0] == QLatin1String("r") ? -1 : pitch(parts[0])});
        beat += beats;
    }
    return notes;
}

double length(const std::vector<Note>& notes)
{
    // The end of the last note is the score's total length in beats. An empty score lasts zero.
    return notes.empty() ? 0 : notes.back().beat + notes.back().beats;
}

// The roll music's hook: C major pentatonic over C, Am, F, G twice.
const char* kRollingHook =
    "E5:2 G5:2 A5:2 G5:2 E5:2 D5:2 C5:2 D5:2  E5:3 E5:1 D5:2 C5:2 A4:4 r:4 "
    "A4:2 C5:2 D5:2 E5:2 G5:3 E5:1 D5:2 C5:2  D5:4 G5:4 A5:2 G5:2 D5:4 "
    "E5:2 G5:2 A5:2 C6:2 A5:2 G5:2 E5:2 G5:2  A5:3 G5:1 E5:2 D5:2 E5:4 r:4 "
    "C6:2 A5:2 G5:2 E5:2 G5:2 A5:2 C6:4  D6:4 r:2 G5:2 A5:2 G5:2 D5:2 E5:2";
// Eight bars of four beats, so the hook must add up to exactly 32 beats.
const int kRollingBars = 8;

// The celebration tune: D major pentatonic, a call in bars 1-8 and a higher answer in 9-16.
const char* kCelebrationTune =
    "A4:4 D5:2 E5:2 F#5:4 E5:2 D5:2  E5:2 F#5:2 A5:4 B5:2 A5:2 F#5:4 "
    "B5:4 A5:2 B5:2 D6:4 B5:2 A5:2  A5:6 F#5:2 E5:4 r:4 "
    "F#5:2 A5:2 B5:2 A5:2 F#5:2 E5:2 D5:4  E5:2 F#5:2 D5:2 B4:2 A4:4 B4:2 D5:2 "
    "E5:4 F#5:2 E5:2 D5:2 E5:2 A4:4  D5:12 r:4 "
    "D6:4 B5:2 A5:2 F#5:4 A5:4  B5:4 D6:2 B5:2 A5:4 F#5:4 "
    "E5:2 F#5:2 A5:2 B5:2 D6:4 B5:4  A5:4 E6:4 D6:2 B5:2 A5:4 "
    "F#5:2 A5:2 D6:4 B5:2 A5:2 F#5:4  E5:2 F#5:2 A5:2 F#5:2 E5:4 D5:4 "
    "B4:2 D5:2 E5:4 F#5:2 E5:2 A5:4  D6:8 r:8";
// Sixteen bars, so the tune must add up to exactly 64 beats.
const int kCelebrationBars = 16;

// Converts MIDI numbers to frequencies, because pad takes Hz.
std::vector<double> chord(const std::vector<int>& midis)
{
    std::vector<double> hz;
    for (int m : midis)
        hz.push_back(noteHz(m));
    return hz;
}

// A rapid upward run over the pentatonic scale, as a zither's sweep.
void glissando(Mix& mix, Random& random, double atSeconds, double spanSeconds, const std::vector<int>& scale, float gain)
{
    // Notes are spread evenly over the span. With the eleven-note zither scale and a span of 0.9
    // beat, each note follows the last by 0.9/11 beat.
    for (std::size_t i = 0; i < scale.size(); ++i) {
        const double t = atSeconds + spanSeconds * double(i) / scale.size();
        // As the run climbs, pan moves from -0.7 towards the right and gain rises from 0.6 towards
        // full. Neither quite reaches its end value, because i stops at size - 1.
        const float pan = -0.7f + 1.4f * float(i) / float(scale.size());
        mix.play(t, pluck(random, noteHz(scale[i]), 0.5, 0.8), gain * (0.6f + 0.4f * float(i) / float(scale.size())), pan, 0.35f);
    }
}

} // namespace

// Compares each parsed score's length with its bar count times four. The messages are joined with
// "; ", so the result is empty only when both scores fill their bars exactly.
QString scoreErrors()
{
    QStringList errors;
    if (length(parse(kRollingHook)) != kRollingBars * 4)
        errors << QStringLiteral("roll hook lasts %1 beats, not %2").arg(length(parse(kRollingHook))).arg(kRollingBars * 4);
    if (length(parse(kCelebrationTune)) != kCelebrationBars * 4)
        errors << QStringLiteral("celebration tune lasts %1 beats, not %2").arg(length(parse(kCelebrationTune))).arg(kCelebrationBars * 4);
    return errors.join(QStringLiteral("; "));
}

Mix rolling(double bpm, int transpose, bool pluckedLead, unsigned seed)
{
    // Seconds per beat. At 128 bpm a beat is 0.46875 s, which makes the eight-bar loop 15 s long.
    const double beat = 60.0 / bpm;
    Mix mix(kRollingBars * 4 * beat, true);
    mix.startEarly(beat / 16);
    Random random(seed);
    const Sound kickSound = kick(random), clapSound = clap(random), closedHat = hiHat(random, false),
                openHat = hiHat(random, true), snareSound = snare(random), crashSound = crash(random);
    // A random factor of 0.85 to 1 on each hi-hat hit, so the sixteenths do not all sound alike.
    std::uniform_real_distribution<float> humanize(0.85f, 1.0f);

    const int roots[4] = {36, 33, 41, 43}; // C, A, F, G
    const std::vector<std::vector<int>> chords{{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};

    for (int bar = 0; bar < kRollingBars; ++bar) {
        // The last bar drops the kicks on beats 3 and 4 and the clap on beat 4, leaving those
        // beats to the snare roll.
        const bool last = bar == kRollingBars - 1;
        const double b0 = bar * 4.0;
        for (int k = 0; k < 4; ++k) {
            if (!(last && k >= 2))
                mix.play((b0 + k) * beat, kickSound, 0.95f, 0, 0.02f);
            if ((k == 1 || k == 3) && !(last && k == 3))
                mix.play((b0 + k) * beat, clapSound, 0.42f, 0.05f, 0.25f);
        }
        for (int s = 0; s < 16; ++s) {
            const double at = (b0 + s / 4.0) * beat;
            // Position 2 in each beat is the off-beat eighth and gets the open hat. The other
            // sixteenths get the closed hat, louder on the beat itself.
            if (s % 4 == 2)
                mix.play(at, openHat, 0.16f * humanize(random), 0.3f, 0.1f);
            else
                mix.play(at, closedHat, (s % 4 == 0 ? 0.14f : 0.09f) * humanize(random), 0.25f, 0.05f);
        }
        // The four chords cycle twice over the eight bars.
        const int c = bar % 4;
        for (int e = 0; e < 8; ++e) {
            // Eighth-note bass that jumps an octave on every odd eighth. Over C it plays 36, 48,
            // 36, 48 and so on, shifted by transpose.
            const int note = roots[c] + (e % 2 ? 12 : 0) + transpose;
            mix.play((b0 + e * 0.5) * beat, bass(noteHz(note), 0.42 * beat), 0.42f, 0, 0);
        }
        for (int k = 0; k < 4; ++k) {
            // Each chord note falls off the beat (k + 0.5) and is spread to pans -0.45, 0 and
            // 0.45.
            float pan = -0.45f;
            for (int m : chords[c]) {
                mix.play((b0 + k + 0.5) * beat, pluck(random, noteHz(m + transpose), 0.18 * beat, 0.75), 0.15f, pan, 0.3f);
                pan += 0.45f;
            }
        }
    }
    // Snare roll through the last two beats: sixteenths, then thirty-seconds, growing.
    const double rollStart = (kRollingBars - 1) * 4.0 + 2;
    for (int i = 0; i < 12; ++i) {
        // rollStart is beat 30. Hits 0-3 fall on sixteenths from 30 to 30.75, and hits 4-11 fall
        // on thirty-seconds from 31 to 31.875. The roll therefore ends just before beat 32, the
        // loop's start, while its gain climbs from 0.22 to 0.77.
        const double at = i < 4 ? rollStart + i * 0.25 : rollStart + 1 + (i - 4) * 0.125;
        mix.play(at * beat, snareSound, 0.22f + 0.55f * i / 11.0f, (i % 2) ? 0.15f : -0.15f, 0.25f);
    }
    // A crash at time zero, where the snare roll resolves each time the loop repeats.
    mix.play(0, crashSound, 0.38f, -0.2f, 0.3f);

    for (const Note& n : parse(kRollingHook)) {
        if (n.midi < 0)
            continue;
        const double hz = noteHz(n.midi + transpose);
        // The voice is cut to 90% (pluck) or 85% (lead) of the note's length so that successive
        // notes separate.
        const Sound voice = pluckedLead ? pluck(random, hz, n.beats * beat * 0.9, 0.85) : lead(hz, n.beats * beat * 0.85);
        const float gain = pluckedLead ? 0.42f : 0.28f;
        // The dry note sits in the centre. Its echo alternates sides by whether the note starts on
        // an even or odd sixteenth. Because the mix loops, an echo that falls past the end wraps
        // round to the start.
        mix.play(n.beat * beat, voice, gain, 0, 0.22f);
        // Ping-pong echo a dotted eighth later.
        mix.play((n.beat + 0.75) * beat, voice, gain * 0.32f, (int(n.beat * 4) % 2) ? 0.6f : -0.6f, 0.3f);
    }
    // Reverb comes after every play call because it reads the send buffer those calls fill. master
    // comes last so it measures and scales the finished mix, reverb included.
    mix.applyReverb(0.8f, 0.3f);
    mix.master(-14.5f);
    return mix;
}

Mix drumRoll(unsigned seed)
{
    // A fixed 120 bpm: a beat is 0.5 s and the four bars make an 8 s loop.
    const double beat = 60.0 / 120;
    const int bars = 4;
    Mix mix(bars * 4 * beat, true);
    mix.startEarly(beat / 16);
    Random random(seed);
    const Sound drum = bigDrum(random), snareSound = snare(random), cymbals = smallCymbals(random),
                crashSound = crash(random, 2.0), lowTom = tom(random, 98), highTom = tom(random, 147);
    for (int bar = 0; bar < bars; ++bar) {
        const double b0 = bar * 4.0;
        // Festival drum: strong beats with a skipping pickup.
        for (double k : {0.0, 1.0, 1.75, 2.0, 3.0, 3.5})
            mix.play((b0 + k) * beat, drum, k == 0 ? 0.9f : 0.6f, 0, 0.12f);
        // The small cymbals mark each bar's first beat.
        mix.play(b0 * beat, cymbals, 0.2f, 0.3f, 0.3f);
        // A constant snare tremolo that swells through each bar.
        for (int i = 0; i < 32; ++i)
            mix.play((b0 + i * 0.125) * beat, snareSound, 0.06f + 0.14f * i / 31.0f, (i % 2) ? 0.2f : -0.2f, 0.15f);
        // A low pedal rocking between the tonic and the half step above: suspense.
        for (int e = 0; e < 8; ++e)
            mix.play((b0 + e * 0.5) * beat, bass(noteHz(e % 4 == 3 ? 39 : 38), 0.4 * beat), 0.45f, 0, 0);
    }
    // Toms answer in the last beats, leading back to the crash on the first beat.
    for (int i = 0; i < 4; ++i)
        mix.play(((bars - 1) * 4.0 + 3 + i * 0.25) * beat, i < 2 ? highTom : lowTom, 0.55f, i < 2 ? 0.3f : -0.3f, 0.15f);
    // A 2 s crash at time zero. The toms on beats 15 to 15.75 (high, high, low, low) lead into it
    // when the loop repeats.
    mix.play(0, crashSound, 0.35f, -0.2f, 0.3f);
    mix.applyReverb(0.78f, 0.3f);
    mix.master(-15.0f);
    return mix;
}

Mix celebration(double bpm, bool gentle, unsigned seed)
{
    const double beat = 60.0 / bpm;
    Mix mix(kCelebrationBars * 4 * beat, true);
    mix.startEarly(beat / 16);
    Random random(seed);
    const Sound drum = bigDrum(random), cymbals = smallCymbals(random), gongSound = gong(random, 96, 4.0);

    // D, D, G, A, D, Bm, G-A, D, twice; each entry is one half bar.
    enum { D, Bm, G, A };
    // 32 half-bar entries for 16 bars: bar b uses entries 2b and 2b + 1.
    const int halves[32] = {D, D, D, D, G, G, A, A, D, D, Bm, Bm, G, A, D, D,
                            D, D, Bm, Bm, G, G, A, A, D, D, Bm, Bm, G, A, D, D};
    // Bass roots in enum order (D, B, G, A), which index both this array and triads.
    const int roots[4] = {38, 35, 31, 33};
    const std::vector<std::vector<int>> triads{{62, 66, 69}, {59, 62, 66}, {55, 59, 62}, {57, 61, 64}};
    // D major pentatonic (D E F# A B) from 62 up to 86, eleven notes for the zither sweeps.
    const std::vector<int> zither{62, 64, 66, 69, 71, 74, 76, 78, 81, 83, 86};

    for (int bar = 0; bar < kCelebrationBars; ++bar) {
        const double b0 = bar * 4.0;
        // Only the full version gets the big drum, cymbals on beats 2 and 4, and an eighth-note
        // wood block alternating between two pitches.
        if (!gentle) {
            for (double k : {0.0, 1.5, 2.0, 3.0, 3.5})
                mix.play((b0 + k) * beat, drum, k == 0 ? 0.6f : 0.4f, -0.1f, 0.15f);
            for (double k : {1.0, 3.0})
                mix.play((b0 + k) * beat, cymbals, 0.17f, 0.35f, 0.25f);
            for (int e = 0; e < 8; ++e)
                mix.play((b0 + e * 0.5) * beat, woodBlock(e % 2 ? 940 : 1180), 0.1f, -0.45f, 0.1f);
        }
        for (int half = 0; half < 2; ++half) {
            const int c = halves[bar * 2 + half];
            const double h0 = b0 + half * 2;
            // The chord's root is plucked at the start of each half bar, and its fifth (root + 7)
            // a beat and a half later.
            mix.play(h0 * beat, pluck(random, noteHz(roots[c]), 1.2 * beat, 0.45), gentle ? 0.45f : 0.55f, 0, 0.1f);
            mix.play((h0 + 1.5) * beat, pluck(random, noteHz(roots[c] + 7), 0.45 * beat, 0.45), 0.35f, 0, 0.1f);
            // Arpeggio of the chord on eighths.
            for (int e = 0; e < 4; ++e) {
                // e = 0, 1 and 2 climb the triad and e = 3 repeats its root an octave up. Over D
                // this gives 62, 66, 69, 74.
                const int m = triads[c][std::size_t(e % 3)] + (e == 3 ? 12 : 0);
                mix.play((h0 + e * 0.5) * beat, pluck(random, noteHz(m), 0.4 * beat, 0.7), gentle ? 0.13f : 0.09f,
                         e % 2 ? 0.45f : -0.35f, 0.3f);
            }
            // A pad holds the chord under each half bar. The gentle version raises the pad and the
            // arpeggio to fill the place of the drums.
            mix.play(h0 * beat, pad(chord(triads[c]), 1.9 * beat), gentle ? 0.1f : 0.06f, 0, 0.4f);
        }
    }
    // A gong on the first beat. The full version strikes it again at beat 32, where the answer
    // starts in bar 9.
    mix.play(0, gongSound, gentle ? 0.22f : 0.42f, 0.1f, 0.35f);
    if (!gentle)
        mix.play(8 * 4 * beat, gongSound, 0.32f, -0.1f, 0.35f);
    // Zither sweeps on the last beat of bars 8 and 16 (beats 31 and 63), leading into bar 9 and
    // back into the loop's start.
    glissando(mix, random, (7 * 4 + 3) * beat, beat * 0.9, zither, 0.2f);
    glissando(mix, random, (15 * 4 + 3) * beat, beat * 0.9, zither, 0.2f);

    for (const Note& n : parse(kCelebrationTune)) {
        if (n.midi < 0)
            continue;
        const double hz = noteHz(n.midi);
        const double held = n.beats * beat;
        mix.play(n.beat * beat, flute(random, hz, held * 0.92), 0.3f, 0.1f, 0.3f);
        // The gentle version doubles the flute with a bell an octave up. Otherwise a lute plucks
        // along. On notes of three beats or more, such as "D5:12", the lute plays tremolo with a
        // pluck every eighth of a beat, 24 over those three beats.
        if (gentle) {
            mix.play(n.beat * beat, bell(hz * 2, 1.6), 0.1f, -0.2f, 0.35f);
        } else if (n.beats >= 3) {
            // Long notes on the lute are tremolo: the string is plucked again and again.
            for (double t = 0; t < n.beats - 0.1; t += 0.125)
                mix.play((n.beat + t) * beat, pluck(random, hz, 0.12 * beat, 0.85), 0.2f, -0.15f, 0.25f);
        } else {
            mix.play(n.beat * beat, pluck(random, hz, held, 0.85), 0.32f, -0.15f, 0.25f);
        }
    }
    // The gentle version gets a larger room and a quieter target level.
    mix.applyReverb(gentle ? 0.86f : 0.8f, 0.3f);
    mix.master(gentle ? -17.0f : -15.0f);
    return mix;
}

// The one-shots are not looping, so anything past their end is dropped, and each uses a seed fixed
// here instead of one passed in.
Mix stopChime()
{
    Mix mix(2.6, false);
    Random random(41);
    // A bell on 74 with a quieter one a fifth above on 81, over a low gong on 50.
    mix.play(0, bell(noteHz(74), 2.6), 0.6f, -0.05f, 0.3f);
    mix.play(0, bell(noteHz(81), 2.2), 0.18f, 0.15f, 0.3f);
    mix.play(0, gong(random, noteHz(50), 2.5), 0.3f, 0, 0.2f);
    mix.play(0, smallCymbals(random), 0.08f, 0.2f, 0.3f);
    mix.applyReverb(0.75f, 0.35f);
    // -16 dB RMS, faded out over the last 0.4 s so the clip ends in silence.
    mix.master(-16.0f, 0.4);
    return mix;
}

Mix dingDong()
{
    Mix mix(2.4, false);
    // Two bells, 88 and then 84 a moment later: a falling major third.
    mix.play(0, bell(noteHz(88), 1.6), 0.45f, -0.2f, 0.3f);
    mix.play(0.38, bell(noteHz(84), 2.0), 0.5f, 0.2f, 0.3f);
    mix.applyReverb(0.75f, 0.35f);
    mix.master(-17.0f, 0.4);
    return mix;
}

Mix gongStroke()
{
    Mix mix(4.2, false);
    Random random(43);
    // Here the gong gets 88 Hz directly rather than a converted MIDI number. A drum stroke at the
    // same instant gives it weight.
    mix.play(0, gong(random, 88, 4.2), 0.8f, 0, 0.25f);
    mix.play(0, bigDrum(random), 0.5f, 0, 0.15f);
    mix.applyReverb(0.82f, 0.3f);
    mix.master(-16.0f, 0.6);
    return mix;
}

Mix applauseClip()
{
    Mix mix(4.5, false);
    Random random(47);
    // Two applause layers panned apart and offset by 0.05 s to widen the crowd.
    mix.play(0, applause(random, 4.5), 0.7f, -0.35f, 0.2f);
    mix.play(0.05, applause(random, 4.4), 0.7f, 0.35f, 0.2f);
    // The third argument lowers the reverb's wet level to 0.6.
    mix.applyReverb(0.7f, 0.4f, 0.6f);
    mix.master(-18.0f, 0.8);
    return mix;
}

} // namespace songs
