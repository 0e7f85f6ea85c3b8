// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

// One track of a Standard MIDI File, built from events at absolute ticks.
class MidiTrack {
public:
    void tempo(uint32_t tick, double quartersPerMinute);
    void program(uint32_t tick, int channel, int program);
    void controller(uint32_t tick, int channel, int controller, int value);
    void note(uint32_t tick, int channel, int key, int velocity, uint32_t duration);

    // Writes a melody in a small notation and returns the tick after its last note: notes
    // such as "C5q", "F#4e.", "Bb3h" and rests "rq", separated by spaces or "|" bar lines.
    // Durations: w h q e s (whole to sixteenth), t (eighth triplet); a dot adds half.
    uint32_t melody(uint32_t tick, int channel, int velocity, std::string_view notes);

    // The "MTrk" chunk: events sorted by tick, note-offs first, ending at the last event.
    std::vector<uint8_t> chunk() const;

private:
    struct Event {
        uint32_t tick;
        int order; // at one tick: note-offs, then settings, then note-ons
        std::vector<uint8_t> bytes;
    };
    std::vector<Event> events_;
};

// Ticks per quarter note in every file written here.
inline constexpr uint32_t kDivision = 480;

// A format 1 file of the tracks, the first of which carries the tempo.
std::vector<uint8_t> midiFile(const std::vector<MidiTrack>& tracks);

} // namespace soundgen
