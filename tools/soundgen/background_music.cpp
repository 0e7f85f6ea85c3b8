// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi_writer.h"
#include "sounds.h"

#include <array>
#include <span>
#include <string_view>

namespace soundgen {

namespace {

// General-MIDI programs and the channels that play them.
enum Channel { kFlute, kAccordion, kGuitar, kBass, kStrings };
constexpr int kPrograms[] = {73, 21, 24, 32, 48};
constexpr uint32_t kBar = kDivision * 3; // 3/4

// The tune, in C: the verse (sung twice) and the refrain.
constexpr std::string_view kVerse = "G4q G4q. C5e | C5e B4e B4h | F4q F4q. A4e | A4e G4e G4h |"
                                    "E4q A4q G4q | G4e F#4e F4h | F4q E4q D4q | A4q G4h";
constexpr std::string_view kRefrain =
    "E5q D5q C5q | B4e A4e D5h | D5q C5q A4q | F#4e G4e C5h |"
    "E5e C5e C5e G4e G4e E4e | F4e D5e D5h | D5q A4q. B4e | D5q C5h";

// One chord a bar: its root key in the bass octave and its quality.
struct Chord {
    int root;
    bool minor;
    bool seventh;
};
constexpr Chord C{48, false, false}, G7{43, false, true}, F{41, false, false}, A7{45, false, true},
    Dm{50, true, false}, D7{50, false, true};
constexpr std::array<Chord, 8> kVerseChords{C, G7, F, C, A7, Dm, G7, C};
constexpr std::array<Chord, 8> kRefrainChords{C, G7, D7, C, C, Dm, G7, C};

// The barcarolle's rocking accompaniment: the root on the bar's first beat in the bass, the
// guitar rising and falling through the chord in eighths, and, when asked, held strings.
void accompany(MidiTrack& track, uint32_t tick, const Chord& chord, bool strings) {
    // The chord in close position from its root, below the tune.
    const int third = chord.root + (chord.minor ? 3 : 4);
    const int fifth = chord.root + 7;
    const int top = chord.root + (chord.seventh ? 10 : 12);
    const std::array<int, 6> arpeggio{chord.root, third, fifth, top, fifth, third};
    track.note(tick, kBass, chord.root - 12, 80, kBar - kDivision / 4);
    for (size_t i = 0; i < arpeggio.size(); ++i)
        track.note(tick + uint32_t(i) * kDivision / 2, kGuitar, arpeggio[i], i == 0 ? 68 : 58,
                   kDivision / 2);
    if (strings)
        for (int key : {third + 12, fifth + 12, top + 12})
            track.note(tick, kStrings, key, 36, kBar);
}

uint32_t accompanyBars(MidiTrack& track, uint32_t tick, std::span<const Chord> chords,
                       bool strings) {
    for (const Chord& chord : chords) {
        accompany(track, tick, chord, strings);
        tick += kBar;
    }
    return tick;
}

} // namespace

std::vector<uint8_t> backgroundMusic() {
    MidiTrack conductor;
    conductor.tempo(0, 84);

    MidiTrack band;
    for (int channel = kFlute; channel <= kStrings; ++channel) {
        band.program(0, channel, kPrograms[channel]);
        band.controller(0, channel, 91, 50); // reverb
    }
    band.controller(0, kGuitar, 10, 44); // pan a little left
    band.controller(0, kAccordion, 10, 76);
    band.controller(0, kStrings, 7, 80);

    // Four bars of accompaniment alone, then the verse twice and the refrain on the flute,
    // then verse and refrain again on the accordion over strings.
    constexpr Chord kIntro[] = {C, G7, C, G7};
    uint32_t tick = accompanyBars(band, 0, kIntro, false);
    const struct {
        Channel voice;
        std::string_view tune;
        const std::array<Chord, 8>& chords;
        bool strings;
    } sections[] = {
        {kFlute, kVerse, kVerseChords, false},        {kFlute, kVerse, kVerseChords, false},
        {kFlute, kRefrain, kRefrainChords, false},    {kAccordion, kVerse, kVerseChords, true},
        {kAccordion, kRefrain, kRefrainChords, true},
    };
    for (const auto& section : sections) {
        band.melody(tick, section.voice, section.voice == kFlute ? 96 : 84, section.tune);
        tick = accompanyBars(band, tick, section.chords, section.strings);
    }

    // The close: slower, one bar of the tonic and a held chord.
    conductor.tempo(tick, 72);
    conductor.tempo(tick + kBar, 60);
    accompany(band, tick, C, true);
    tick += kBar;
    for (int key : {36, 48, 55, 60, 64, 67, 72})
        band.note(tick, key < 48 ? kBass : key < 60 ? kGuitar : kStrings, key, 60, kBar);
    band.note(tick, kAccordion, 72, 70, kBar);
    return midiFile({conductor, band});
}

} // namespace soundgen
