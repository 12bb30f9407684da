#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>
#include <vector>

// The timing of a standard MIDI file: where its ticks fall in seconds and where it ends.
// Reading it also checks that the file is well formed, so a broken file is refused
// before it reaches the synthesizer.
class MidiTempoMap {
public:
    static std::optional<MidiTempoMap> parse(const QByteArray& smf);

    double durationSeconds() const { return secondsAt(endTick_); }
    double secondsAt(qint64 tick) const;
    qint64 tickAt(double seconds) const;

private:
    struct Change {
        qint64 tick;
        double seconds;         // time of the change
        double secondsPerTick;  // from the change on
    };

    std::vector<Change> changes_;  // sorted by tick, the first at tick 0
    qint64 endTick_ = 0;
};
