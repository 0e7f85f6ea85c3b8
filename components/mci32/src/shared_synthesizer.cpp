// SPDX-License-Identifier: GPL-3.0-or-later
#include "shared_synthesizer.h"

#include "output_format.h"

namespace mci32 {

namespace {

// Debian's choice of General-MIDI soundfont, which its soundfont packages provide.
constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

} // namespace

synth::Synthesizer* sharedSynthesizer() {
    // Never destroyed: the audio thread may render with it until the process ends.
    static synth::Synthesizer* synth = []() -> synth::Synthesizer* {
        auto font = synth::SoundFont::open(kSoundFont);
        return font ? new synth::Synthesizer(std::move(*font), output_format::kFrequency) : nullptr;
    }();
    return synth;
}

} // namespace mci32
