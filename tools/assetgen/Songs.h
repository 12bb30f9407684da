#pragma once

#include "Synth.h"

#include <QString>

// The program's music and sound effects, composed on the synthesizer. Looping pieces
// are whole bars long and render circularly, so their end joins their start.
namespace songs {

// Driving roll music: four-on-the-floor drums, bass, off-beat chords and a pentatonic
// hook over eight bars, ending in a snare roll that lands on the loop's first beat.
synth::Mix rolling(double bpm, int transpose, bool pluckedLead, unsigned seed);
// Four bars of festival drums with a pulsing low pedal: suspense for a roll.
synth::Mix drumRoll(unsigned seed);
// Sixteen bars of festive celebration: festival drums, gong, plucked and blown melody.
// `gentle` trades the drums for bells and arpeggios.
synth::Mix celebration(double bpm, bool gentle, unsigned seed);

// Short one-shot sounds for the moment a roll stops.
synth::Mix stopChime();
synth::Mix dingDong();
synth::Mix gongStroke();
synth::Mix applauseClip();

// Checks the scores' bar lengths; empty when all are whole.
QString scoreErrors();

} // namespace songs
