// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "synthesizer.h"

namespace mci32 {

// The General-MIDI synthesizer that every sequencer shares, made at the first call with the
// system's General-MIDI soundfont: reading a soundfont's tables takes a few milliseconds, so
// it happens once per process. Null when the soundfont cannot be read.
synth::Synthesizer* sharedSynthesizer();

} // namespace mci32
