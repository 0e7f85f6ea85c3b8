// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_writer.h"
#include "sounds.h"

namespace soundgen {

namespace {

// Channels count from zero, so 9 is the General MIDI percussion channel, where a key picks a drum
// instead of a pitch.
enum Channel { kTrumpet, kBrass, kTimpani, kDrums = 9 };

} // namespace

std::vector<uint8_t> winTune() {
    MidiTrack conductor;
    conductor.tempo(0, 120);

    MidiTrack band;
    band.program(0, kTrumpet, 56);
    band.program(0, kBrass, 61);
    band.program(0, kTimpani, 47);
    band.controller(0, kTrumpet, 91, 40);
    band.controller(0, kBrass, 91, 40);

    // A rising call, answered by the full chord held for a bar.
    const uint32_t bar = kDivision * 4;
    // Both bars must total four beats, or the held C6 drifts off the chord placed at bar.
    band.melody(0, kTrumpet, 110, "G4t C5t E5t G5q E5e G5e C6q | C6w");
    // C major here, then F on beat three and G on beat four, resolve to the C chord in bar two.
    for (int key : {48, 52, 55})
        band.note(0, kBrass, key, 90, kDivision / 2);
    for (int key : {53, 57, 60})
        band.note(kDivision * 2, kBrass, key, 90, kDivision / 2);
    for (int key : {55, 59, 62})
        band.note(kDivision * 3, kBrass, key, 95, kDivision / 2);
    for (int key : {48, 55, 60, 64, 67})
        band.note(bar, kBrass, key, 100, bar);
    band.melody(0, kTimpani, 90, "C3e C3e G2e G2e C3e C3e G2q");
    // Eight sixteenths and two quarters make four beats, matching the chord's length.
    band.melody(bar, kTimpani, 100, "C3s C3s C3s C3s C3s C3s C3s C3s C3q C3q");
    band.note(bar, kDrums, 49, 100, kDivision); // crash cymbal
    return midiFile({conductor, band});
}

} // namespace soundgen
