// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Players over a mixer with no output, in simulated time: what the mixer would hand the
// output, buffer by buffer, with the GUI thread's events run after each buffer, as they would
// be between two of the output's callbacks.

#include "audio_engine.h"
#include "output_format.h"
#include "player.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace mci32::testkit {

// An output that only counts who holds it.
class HoldCount final : public OutputHold {
public:
    void hold() override { ++holds_; }
    void release() override { --holds_; }
    int holds() const { return holds_; }

private:
    int holds_ = 0;
};

class MixingRig {
public:
    static constexpr int kFrequency = output_format::kFrequency;
    static constexpr int kBufferFrames = output_format::kBufferFrames;

    // With the system's General-MIDI soundfont; creates the toolkit's application.
    MixingRig();

    // A player of that device type and file, opened.
    std::unique_ptr<Player> open(const char* deviceType, const std::string& file);

    // Mixes whole buffers for at least that long, or until done() holds after a buffer;
    // returns whether it held.
    bool mixFor(std::chrono::milliseconds time);
    bool mixUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

    // Every stereo frame mixed so far; now() is the next one's index.
    const std::vector<int16_t>& recording() const { return recording_; }
    int64_t now() const { return int64_t(recording_.size() / 2); }
    static int64_t frames(std::chrono::milliseconds time) {
        return time.count() * kFrequency / 1000;
    }

    Mixer mixer{kFrequency};
    HoldCount output;
    std::unique_ptr<synth::Synthesizer> synthesizer;
    AudioEngine engine{mixer, output, nullptr};

private:
    std::vector<int16_t> recording_;
};

} // namespace mci32::testkit
