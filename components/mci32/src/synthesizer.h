// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <fluidsynth.h>

namespace mci32 {

// The General-MIDI synthesizer that every sequencer shares, made at the first call with
// FluidSynth's default soundfont: loading a soundfont costs tens of milliseconds, so it
// happens once per process. Null when the soundfont cannot be loaded.
fluid_synth_t* sharedSynthesizer(int frequency);

} // namespace mci32
