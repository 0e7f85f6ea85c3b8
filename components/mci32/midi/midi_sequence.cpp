// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_sequence.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mci32 {

namespace {

constexpr uint32_t kDefaultTempo = 500'000; // 120 quarters a minute

// A cursor over the file's bytes that fails instead of reading past the end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ == bytes_.size(); }
    size_t remaining() const { return bytes_.size() - pos_; }

    bool byte(uint8_t& out) {
        if (atEnd())
            return false;
        out = bytes_[pos_++];
        return true;
    }
    bool bigEndian(int size, uint32_t& out) {
        out = 0;
        for (int i = 0; i < size; ++i) {
            uint8_t b;
            if (!byte(b))
                return false;
            out = out << 8 | b;
        }
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool variableLength(uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!byte(b))
                return false;
            out = out << 7 | (b & 0x7f);
            if (!(b & 0x80))
                return true;
        }
        return false;
    }
    bool tag(const char (&name)[5]) {
        if (remaining() < 4 || std::memcmp(bytes_.data() + pos_, name, 4) != 0)
            return false;
        pos_ += 4;
        return true;
    }
    bool skip(size_t count) {
        if (count > remaining())
            return false;
        pos_ += count;
        return true;
    }
    std::span<const uint8_t> take(size_t count) {
        auto part = bytes_.subspan(pos_, count);
        pos_ += count;
        return part;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

int dataBytesOf(uint8_t status) {
    switch (status & 0xf0) {
    case 0xc0:
    case 0xd0:
        return 1;
    default:
        return 2;
    }
}

struct TrackTiming {
    uint32_t endTick = 0;
    std::vector<std::pair<uint32_t, uint32_t>> tempi; // tick, microseconds per quarter
};

// Walks one track chunk's events, appending its channel messages (what the synthesizer plays)
// to events; fails on anything malformed, a missing end of track or more than kMaxEvents
// messages in all.
std::optional<TrackTiming> readTrack(std::span<const uint8_t> chunk,
                                     std::vector<MidiEvent>& events) {
    Reader in(chunk);
    TrackTiming timing;
    uint32_t tick = 0;
    uint8_t runningStatus = 0;
    const auto dataByte = [&](uint8_t& out) { return in.byte(out) && out < 0x80; };
    while (!in.atEnd()) {
        uint32_t delta;
        uint8_t status;
        if (!in.variableLength(delta) || !in.byte(status))
            return std::nullopt;
        tick += delta;
        if (status == 0xff) {
            uint8_t type;
            uint32_t length;
            if (!in.byte(type) || !in.variableLength(length) || length > in.remaining())
                return std::nullopt;
            auto data = in.take(length);
            if (type == 0x2f) {
                timing.endTick = tick;
                return timing;
            }
            if (type == 0x51 && length == 3) {
                uint32_t tempo = uint32_t(data[0]) << 16 | uint32_t(data[1]) << 8 | data[2];
                if (tempo > 0)
                    timing.tempi.emplace_back(tick, tempo);
            }
            runningStatus = 0;
        } else if (status == 0xf0 || status == 0xf7) {
            uint32_t length;
            if (!in.variableLength(length) || !in.skip(length))
                return std::nullopt;
            runningStatus = 0;
        } else {
            MidiEvent event{tick, status, 0, 0};
            // Running status: this byte was the first data byte of a repeated message.
            const bool repeated = !(status & 0x80);
            if (repeated) {
                event.status = runningStatus;
                event.data1 = status;
            }
            if (!event.status || event.status > 0xef || (!repeated && !dataByte(event.data1)) ||
                (dataBytesOf(event.status) == 2 && !dataByte(event.data2)))
                return std::nullopt;
            if (events.size() == MidiSequence::kMaxEvents)
                return std::nullopt;
            runningStatus = event.status;
            events.push_back(event);
        }
    }
    return std::nullopt;
}

// Whether any tick holds more than kMaxEventsPerTick messages; events are sorted by tick.
bool crowdedTick(const std::vector<MidiEvent>& events) {
    for (size_t i = MidiSequence::kMaxEventsPerTick; i < events.size(); ++i)
        if (events[i].tick == events[i - MidiSequence::kMaxEventsPerTick].tick)
            return true;
    return false;
}

} // namespace

std::optional<MidiSequence> MidiSequence::read(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    uint32_t headerLength, format, trackCount, division;
    if (!in.tag("MThd") || !in.bigEndian(4, headerLength) || headerLength < 6 ||
        !in.bigEndian(2, format) || !in.bigEndian(2, trackCount) || !in.bigEndian(2, division) ||
        !in.skip(headerLength - 6))
        return std::nullopt;
    if (format > 1 || trackCount == 0 || division == 0 || (division & 0x8000))
        return std::nullopt;

    std::vector<TempoChange> tempi{{0, kDefaultTempo}};
    std::vector<MidiEvent> events;
    uint32_t endTick = 0;
    for (uint32_t track = 0; track < trackCount;) {
        uint32_t length;
        bool isTrack = in.tag("MTrk");
        if (!isTrack && !in.skip(4)) // a chunk of an unknown kind is skipped
            return std::nullopt;
        if (!in.bigEndian(4, length) || length > in.remaining())
            return std::nullopt;
        auto chunk = in.take(length);
        if (!isTrack)
            continue;
        auto timing = readTrack(chunk, events);
        if (!timing)
            return std::nullopt;
        endTick = std::max(endTick, timing->endTick);
        for (auto [tick, tempo] : timing->tempi)
            tempi.push_back({tick, tempo});
        ++track;
    }
    // The tracks were appended in file order: a stable sort keeps it at each tick, so a note's
    // off before another's on at the same tick stays before it.
    std::stable_sort(events.begin(), events.end(),
                     [](const MidiEvent& a, const MidiEvent& b) { return a.tick < b.tick; });
    if (crowdedTick(events))
        return std::nullopt;
    // A later change at the same tick wins, as it does when the file plays.
    std::stable_sort(tempi.begin(), tempi.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    std::vector<TempoChange> map;
    for (const auto& change : tempi) {
        if (!map.empty() && map.back().tick == change.tick)
            map.back() = change;
        else
            map.push_back(change);
    }
    for (size_t i = 1; i < map.size(); ++i)
        map[i].start = map[i - 1].start +
                       uint64_t(map[i].tick - map[i - 1].tick) * map[i - 1].microsecondsPerQuarter;
    MidiSequence sequence(uint16_t(division), std::move(map), std::move(events), endTick);
    // Times are 32-bit counts of milliseconds: a file must end within them (some 24 days).
    if (sequence.tickToMs(endTick) >= double(std::numeric_limits<int32_t>::max()))
        return std::nullopt;
    return sequence;
}

MidiSequence::MidiSequence(uint16_t division, std::vector<TempoChange> tempi,
                           std::vector<MidiEvent> events, uint32_t endTick)
    : division_(division), tempi_(std::move(tempi)), events_(std::move(events)), endTick_(endTick) {
}

const MidiSequence::TempoChange& MidiSequence::tempoAt(uint32_t tick) const {
    auto after = std::upper_bound(tempi_.begin(), tempi_.end(), tick,
                                  [](uint32_t t, const TempoChange& c) { return t < c.tick; });
    return *(after - 1);
}

uint64_t MidiSequence::scaledMicroseconds(uint32_t tick) const {
    const TempoChange& tempo = tempoAt(tick);
    return tempo.start + uint64_t(tick - tempo.tick) * tempo.microsecondsPerQuarter;
}

double MidiSequence::tickToMs(uint32_t tick) const {
    return double(scaledMicroseconds(tick)) / division_ / 1000;
}

uint32_t MidiSequence::msToTick(double ms) const {
    const double scaled = std::max(ms, 0.0) * 1000 * division_;
    auto after = std::upper_bound(tempi_.begin(), tempi_.end(), scaled,
                                  [](double s, const TempoChange& c) { return s < c.start; });
    const TempoChange& tempo = *(after - 1);
    return uint32_t(std::min(double(endTick_),
                             tempo.tick + (scaled - tempo.start) / tempo.microsecondsPerQuarter));
}

int64_t MidiSequence::tickToFrame(uint32_t tick, int sampleRate) const {
    // Frames are scaled microseconds times sampleRate over the division times a million; the
    // quotient and remainder are scaled apart so that the products stay within 64 bits.
    const uint64_t scaled = scaledMicroseconds(tick);
    const uint64_t perSecond = uint64_t(division_) * 1'000'000;
    return int64_t(scaled / perSecond * uint64_t(sampleRate) +
                   scaled % perSecond * uint64_t(sampleRate) / perSecond);
}

} // namespace mci32
