// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synthesizer.h"
#include "test_font.h"

#include <string>
#include <vector>

namespace mci32::synth::test {

constexpr int kRate = 22050;
// The sine of TestFont::sine() is 441 Hz at its original key, 69.
constexpr double kSineHz = 441;

using Gens = std::vector<std::pair<uint16_t, int16_t>>;

inline MidiEvent noteOn(int channel, int key, int velocity = 100) {
    return {0, uint8_t(0x90 | channel), uint8_t(key), uint8_t(velocity)};
}
inline MidiEvent noteOff(int channel, int key) {
    return {0, uint8_t(0x80 | channel), uint8_t(key), 0};
}
inline MidiEvent control(int channel, int controller, int value) {
    return {0, uint8_t(0xb0 | channel), uint8_t(controller), uint8_t(value)};
}
inline MidiEvent program(int channel, int number) {
    return {0, uint8_t(0xc0 | channel), uint8_t(number), 0};
}
inline MidiEvent bend(int channel, int value) {
    return {0, uint8_t(0xe0 | channel), uint8_t(value & 0x7f), uint8_t(value >> 7)};
}
// Timecents for a time in seconds.
int16_t timecents(double seconds);

// A synthesizer over a test font, and what it renders.
class Player {
    TempFile file_; // kept for prepare(): the font only remembers its path

public:
    explicit Player(const TestFont& font);
    // Prepares for these events and plays them.
    void play(const std::vector<MidiEvent>& events);
    // The next `seconds` of output, interleaved stereo.
    std::vector<int16_t> render(double seconds);
    Synthesizer synth;
};

// The frequency of a rendered tone on one side (0 left, 1 right), from its rising zero
// crossings.
double frequency(const std::vector<int16_t>& stereo, int side = 0);
// Frames [from, to) of interleaved stereo.
std::vector<int16_t> frames(const std::vector<int16_t>& stereo, size_t from, size_t to);
// Root mean square of one side over frames [from, to) (all when to is 0).
double rms(const std::vector<int16_t>& stereo, int side = 0, size_t from = 0, size_t to = 0);
double decibels(double ratio);

// One side fitted, by least squares, with a sine of this frequency (and an offset).
struct Tone {
    double amplitude;
    double residualDb; // what the sine leaves unexplained, relative to its own RMS
};
Tone fitTone(const std::vector<int16_t>& stereo, double hz, int side = 0);

// Names a parameterised case after its `what`, for GoogleTest.
std::string nameOf(std::string what);
struct NameFromWhat {
    template <class Info> std::string operator()(const Info& info) const {
        return nameOf(info.param.what);
    }
};

} // namespace mci32::synth::test
