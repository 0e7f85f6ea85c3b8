// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "midi_sequence.h"
#include "synthesizer.h"

#include <optional>
#include <vector>

namespace mci32::synth::test {

// The game's background tune, as the sound generator writes it.
MidiSequence backgroundTune();
// Plays a whole sequence through the synthesizer, each event on the frame it falls due:
// interleaved stereo at sampleRate.
std::vector<int16_t> renderSequence(Synthesizer& synth, const MidiSequence& sequence,
                                    int sampleRate);

} // namespace mci32::synth::test
