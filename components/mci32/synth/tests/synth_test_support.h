// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synthesizer.h"
#include "test_font.h"

#include <string>
#include <vector>

namespace mci32::synth::test {

constexpr int kRate = 22050;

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
