// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_sequence.h"

#include <algorithm>
#include <cstring>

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

// Walks one track chunk's events, adding the tick of each channel message (what the
// synthesizer plays) to eventTicks; fails on anything malformed, a missing end of track or
// more than kMaxEvents events in all.
std::optional<TrackTiming> readTrack(std::span<const uint8_t> chunk,
                                     std::vector<uint32_t>& eventTicks) {
    Reader in(chunk);
    TrackTiming timing;
    uint32_t tick = 0;
    uint8_t runningStatus = 0;
    const auto count = [&](uint32_t at) {
        if (eventTicks.size() == MidiSequence::kMaxEvents)
            return false;
        eventTicks.push_back(at);
        return true;
    };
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
        } else if (status & 0x80) {
            if (status > 0xef || !in.skip(dataBytesOf(status)))
                return std::nullopt;
            runningStatus = status;
            if (!count(tick))
                return std::nullopt;
        } else {
            // Running status: this byte was the first data byte of a repeated message.
            if (!runningStatus || !in.skip(dataBytesOf(runningStatus) - 1) || !count(tick))
                return std::nullopt;
        }
    }
    return std::nullopt;
}

bool crowdedTick(std::vector<uint32_t>& eventTicks) {
    std::sort(eventTicks.begin(), eventTicks.end());
    for (size_t i = MidiSequence::kMaxEventsPerTick; i < eventTicks.size(); ++i)
        if (eventTicks[i] == eventTicks[i - MidiSequence::kMaxEventsPerTick])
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
    std::vector<uint32_t> eventTicks;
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
        auto timing = readTrack(chunk, eventTicks);
        if (!timing)
            return std::nullopt;
        endTick = std::max(endTick, timing->endTick);
        for (auto [tick, tempo] : timing->tempi)
            tempi.push_back({tick, tempo});
        ++track;
    }
    if (crowdedTick(eventTicks))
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
    return MidiSequence(uint16_t(division), std::move(map), endTick);
}

MidiSequence::MidiSequence(uint16_t division, std::vector<TempoChange> tempi, uint32_t endTick)
    : division_(division), tempi_(std::move(tempi)), endTick_(endTick) {}

double MidiSequence::tickToMs(uint32_t tick) const {
    double ms = 0;
    for (size_t i = 0; i < tempi_.size() && tempi_[i].tick < tick; ++i) {
        uint32_t until = i + 1 < tempi_.size() ? std::min(tick, tempi_[i + 1].tick) : tick;
        ms += double(until - tempi_[i].tick) * tempi_[i].microsecondsPerQuarter / division_ / 1000;
    }
    return ms;
}

uint32_t MidiSequence::msToTick(double ms) const {
    ms = std::max(ms, 0.0);
    double elapsed = 0;
    for (size_t i = 0; i < tempi_.size(); ++i) {
        double msPerTick = double(tempi_[i].microsecondsPerQuarter) / division_ / 1000;
        bool last = i + 1 == tempi_.size();
        double span = last ? 0 : (tempi_[i + 1].tick - tempi_[i].tick) * msPerTick;
        if (last || ms < elapsed + span)
            return uint32_t(
                std::min(double(endTick_), tempi_[i].tick + (ms - elapsed) / msPerTick));
        elapsed += span;
    }
    return 0;
}

} // namespace mci32
