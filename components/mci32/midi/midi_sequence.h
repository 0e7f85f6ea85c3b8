// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi_event.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace mci32 {

// A Standard MIDI File as the player needs it: its channel messages in the order they play,
// and its timing. Reading walks every event of every track, so a truncated or malformed file
// is rejected here, before it plays.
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
    // ticks-per-quarter division, within those bounds, that ends within INT32_MAX milliseconds.
    static std::optional<MidiSequence> read(std::span<const uint8_t> bytes);

    // Every channel message of every track, sorted by tick; at one tick, the tracks in file
    // order and each track's messages in its own order.
    std::span<const MidiEvent> events() const { return events_; }

    // The tick of the last track's end.
    uint32_t endTick() const { return endTick_; }
    double tickToMs(uint32_t tick) const;
    uint32_t msToTick(double ms) const;
    // The output frame during which tick falls due at sampleRate frames a second: its time,
    // rounded down, computed exactly so that frames counted over a whole tune never drift.
    int64_t tickToFrame(uint32_t tick, int sampleRate) const;

private:
    struct TempoChange {
        uint32_t tick;
        uint32_t microsecondsPerQuarter;
        // The time of tick, in microseconds times the division: an integer, so exact.
        uint64_t start = 0;
    };

    MidiSequence(uint16_t division, std::vector<TempoChange> tempi, std::vector<MidiEvent> events,
                 uint32_t endTick);

    // The tempo in force at tick, and tick's time in microseconds times the division.
    const TempoChange& tempoAt(uint32_t tick) const;
    uint64_t scaledMicroseconds(uint32_t tick) const;

    uint16_t division_;
    std::vector<TempoChange> tempi_; // sorted by tick, the first at tick 0
    std::vector<MidiEvent> events_;
    uint32_t endTick_;
};

} // namespace mci32
