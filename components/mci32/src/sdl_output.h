// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio_engine.h"

#include <cstdint>
#include <memory>

class QTimer;

namespace mci32 {

// The process's one audio output, over SDL: 16-bit stereo at output_format's rate, every
// buffer pulled from a Mixer on SDL's audio thread. Without a usable sound device it runs on
// SDL's dummy driver, so playback takes the same time, silently.
//
// SDL's audio thread wakes up for every buffer, paused or not, so a still program would
// still make forty-three wake-ups a second. The output therefore closes once nothing has
// held it for kIdleClose, and opens again, in about a millisecond, when something is to play.
class SdlOutput final : public OutputHold {
public:
    static constexpr int kIdleCloseMs = 500;

    // Opens the output, on any thread, with SDL's functions loaded; nothing when not even the
    // dummy driver opens. Never destroy it: SDL's audio thread may mix until the process ends.
    static std::unique_ptr<SdlOutput> open(Mixer& mixer);
    ~SdlOutput();

    // GUI thread only. use() opens the output if it is closed, for what is done next; it
    // closes again kIdleClose later unless held. A player holds it while it sounds.
    void use();
    void hold() override;
    void release() override;

private:
    explicit SdlOutput(Mixer& mixer) : mixer_(mixer) {}
    static void pull(void* self, uint8_t* stream, int length);
    bool openOutput();
    void closeWhenIdle();

    Mixer& mixer_;
    bool running_ = false;
    uint32_t output_ = 0; // SDL's id of the open output
    int holds_ = 0;
    std::unique_ptr<QTimer> idle_; // made on the GUI thread, at its first use
};

} // namespace mci32
