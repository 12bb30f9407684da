/*
 * Reads a standard MIDI file into a sorted list of tempo changes. parse checks the header, then
 * walks each MTrk chunk with a Reader bounded to that chunk, collecting tempo events and the last
 * tick, and finally builds tick/seconds pairs. secondsAt and tickAt binary-search that list in
 * either direction and interpolate linearly from the change in force. Any read past a chunk's end,
 * or any malformed event, makes parse return nothing.
 */
#include "media/MidiTempoMap.h"

#include <algorithm>
#include <map>

namespace {

constexpr double kDefaultMicrosPerQuarter = 500000.0;  // 120 beats a minute

// A cursor over [begin, end). Once a read runs past end, ok() stays false and further reads return
// 0, so callers can check ok() once after a group of reads.
class Reader {
public:
    Reader(const QByteArray& data, qint64 begin, qint64 end) : data_(data), pos_(begin), end_(end) {}

    bool atEnd() const { return pos_ >= end_; }
    bool ok() const { return ok_; }
    qint64 pos() const { return pos_; }

    quint32 byte()
    {
        if (pos_ >= end_) {
            ok_ = false;
            return 0;
        }
        return quint8(data_[pos_++]);
    }
    quint32 bigEndian(int bytes)
    {
        quint32 v = 0;
        for (int i = 0; i < bytes; ++i)
            v = (v << 8) | byte();
        return v;
    }
    quint32 varLength()
    {
        quint32 v = 0;
        for (int i = 0; i < 4; ++i) {
            const quint32 b = byte();
            // Each byte carries seven bits, and a set high bit means more bytes follow; for
            // example, 0x81 0x00 gives 128.
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80))
                return v;
        }
        ok_ = false;  // longer than four bytes
        return 0;
    }
    void skip(qint64 n)
    {
        if (n > end_ - pos_) {
            ok_ = false;
            pos_ = end_;
        } else {
            pos_ += n;
        }
    }

private:
    const QByteArray& data_;
    qint64 pos_;
    qint64 end_;
    bool ok_ = true;
};

// Program change and channel pressure carry one data byte; the other channel messages carry two.
int dataBytes(quint32 status)
{
    const quint32 kind = status & 0xF0;
    return (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
}

// Walks one track; collects its tempo changes and returns its last tick, or -1 when malformed.
qint64 readTrack(Reader& r, std::map<qint64, quint32>& tempos)
{
    qint64 tick = 0;
    quint32 running = 0;
    while (!r.atEnd()) {
        // Delta times accumulate, so tick is absolute within this track, and the tempos map is
        // keyed by it.
        tick += r.varLength();
        quint32 status = r.byte();
        if (status == 0xFF) {
            const quint32 type = r.byte();
            const quint32 length = r.varLength();
            // A tempo meta event holds three bytes of microseconds per quarter note. A later tempo
            // at the same tick, even in another track, replaces the earlier one in the map.
            if (type == 0x51 && length == 3) {
                tempos[tick] = r.bigEndian(3);
            } else {
                r.skip(length);
            }
            if (type == 0x2F)
                break;  // end of track
        } else if (status == 0xF0 || status == 0xF7) {
            r.skip(r.varLength());
        } else {
            int first = -1;
            if (status < 0x80) {  // running status: this byte is the first data byte
                if (running == 0)
                    return -1;
                first = int(status);
                status = running;
            } else if (status >= 0xF0) {
                return -1;  // system common messages do not belong in a file
            }
            running = status;
            // With running status the first data byte has already been read, so one byte fewer is
            // skipped.
            r.skip(dataBytes(status) - (first >= 0 ? 1 : 0));
        }
        if (!r.ok())
            return -1;
    }
    return r.ok() ? tick : -1;
}

}  // namespace

std::optional<MidiTempoMap> MidiTempoMap::parse(const QByteArray& smf)
{
    Reader header(smf, 0, smf.size());
    // 14 bytes is the smallest possible header: ID, length, and three 16-bit fields.
    if (smf.size() < 14 || !smf.startsWith("MThd"))
        return std::nullopt;
    header.skip(4);
    const quint32 headerLength = header.bigEndian(4);
    header.bigEndian(2);  // format: tracks are timed alike in every format we play
    const quint32 trackCount = header.bigEndian(2);
    const quint32 division = header.bigEndian(2);
    if (!header.ok() || headerLength < 6 || trackCount == 0 || division == 0)
        return std::nullopt;

    std::map<qint64, quint32> tempos;
    qint64 endTick = 0;
    // Chunks start after the 8 bytes of ID and length plus the declared header length, so a header
    // longer than 6 bytes is skipped over.
    qint64 pos = 8 + qint64(headerLength);
    for (quint32 t = 0; t < trackCount; ++t) {
        Reader chunk(smf, pos, smf.size());
        const QByteArray id = smf.mid(pos, 4);
        chunk.skip(4);
        const qint64 length = chunk.bigEndian(4);
        if (!chunk.ok() || length > smf.size() - chunk.pos())
            return std::nullopt;
        pos = chunk.pos() + length;
        if (id != "MTrk") {  // unknown chunks are skipped, as the format asks
            // t is unsigned: at 0 this wraps, and the loop's ++t brings it back to 0. As a result,
            // only MTrk chunks count toward trackCount.
            --t;
            continue;
        }
        Reader track(smf, chunk.pos(), pos);
        const qint64 last = readTrack(track, tempos);
        if (last < 0)
            return std::nullopt;
        endTick = std::max(endTick, last);
    }

    MidiTempoMap map;
    map.endTick_ = endTick;
    if (division & 0x8000) {
        // SMPTE timing: frames a second times ticks a frame, no tempo.
        const int framesPerSecond = -qint8(division >> 8);
        const int ticksPerFrame = int(division & 0xFF);
        if (framesPerSecond <= 0 || ticksPerFrame == 0)
            return std::nullopt;
        map.changes_.push_back({0, 0.0, 1.0 / (framesPerSecond * ticksPerFrame)});
        return map;
    }
    const double ticksPerQuarter = division;
    auto secondsPerTick = [&](quint32 micros) { return micros / 1e6 / ticksPerQuarter; };
    // The default tempo governs from tick 0 until the first tempo event. At 480 ticks a quarter
    // that is 0.5/480 s a tick, so a change at tick 960 falls at 1.0 s.
    map.changes_.push_back({0, 0.0, secondsPerTick(kDefaultMicrosPerQuarter)});
    for (const auto& [tick, micros] : tempos) {
        if (micros == 0)
            continue;
        const Change& last = map.changes_.back();
        const double at = last.seconds + (tick - last.tick) * last.secondsPerTick;
        // A tempo at the tick of the last change replaces only that change's rate; its time in
        // seconds stays.
        if (tick == last.tick)
            map.changes_.back().secondsPerTick = secondsPerTick(micros);
        else
            map.changes_.push_back({tick, at, secondsPerTick(micros)});
    }
    return map;
}

double MidiTempoMap::secondsAt(qint64 tick) const
{
    tick = std::max<qint64>(tick, 0);
    // upper_bound finds the first change after tick, and the one before it is in force. That one
    // always exists, because the first change is at tick 0 and tick is clamped to 0 or more.
    auto it = std::upper_bound(changes_.begin(), changes_.end(), tick,
                               [](qint64 t, const Change& c) { return t < c.tick; });
    const Change& c = *std::prev(it);
    return c.seconds + (tick - c.tick) * c.secondsPerTick;
}

qint64 MidiTempoMap::tickAt(double seconds) const
{
    seconds = std::max(seconds, 0.0);
    auto it = std::upper_bound(changes_.begin(), changes_.end(), seconds,
                               [](double s, const Change& c) { return s < c.seconds; });
    const Change& c = *std::prev(it);
    // The division truncates toward zero, so a time falling between two ticks maps to the earlier
    // one.
    return c.tick + qint64((seconds - c.seconds) / c.secondsPerTick);
}
