// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mixer.h"
#include "synthesizer.h"

namespace mci32 {

// Debian's choice of General-MIDI soundfont, which its soundfont packages provide.
inline constexpr const char* kGeneralMidiFont = "/usr/share/sounds/sf2/default-GM.sf2";

// An output that runs while anything holds it: GUI thread only.
class OutputHold {
public:
    virtual void hold() = 0;
    virtual void release() = 0;

protected:
    ~OutputHold() = default;
};

// What the players play through, made once where the module's audio starts and handed to
// every player and track: the mixer, the output that pulls from it, and the synthesizer that
// renders MIDI (null when the soundfont cannot be read).
struct AudioEngine {
    Mixer& mixer;
    OutputHold& output;
    synth::Synthesizer* synthesizer;
};

} // namespace mci32
