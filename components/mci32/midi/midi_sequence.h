// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mci32 {

// What the player needs to know of a Standard MIDI File: its timing. Reading walks every
// event of every track, so a truncated or malformed file is rejected here, before it plays.
//
// The synthesizer plays all events of a tick inside one render, holding the music's lock, and
// a file of millions of notes would hold it for many seconds: so a file may have at most
// kMaxEvents channel messages in all, and at most kMaxEventsPerTick at any one tick, all tracks
// together.
class MidiSequence {
public:
    static constexpr uint32_t kMaxEvents = 200'000;
    static constexpr uint32_t kMaxEventsPerTick = 512;

    // Returns nothing for anything that is not a complete format 0 or 1 file with a
    // ticks-per-quarter division, within those bounds.
    static std::optional<MidiSequence> read(std::span<const uint8_t> bytes);

    // The tick of the last track's end.
    uint32_t endTick() const { return endTick_; }
    double tickToMs(uint32_t tick) const;
    uint32_t msToTick(double ms) const;

private:
    struct TempoChange {
        uint32_t tick;
        uint32_t microsecondsPerQuarter;
    };

    MidiSequence(uint16_t division, std::vector<TempoChange> tempi, uint32_t endTick);

    uint16_t division_;
    std::vector<TempoChange> tempi_; // sorted by tick, the first at tick 0
    uint32_t endTick_;
};

} // namespace mci32
