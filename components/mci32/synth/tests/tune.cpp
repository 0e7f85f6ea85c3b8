// SPDX-License-Identifier: GPL-3.0-or-later
#include "tune.h"

#include "midi_player.h"
#include "sounds.h"

#include <stdexcept>

namespace mci32::synth::test {

MidiSequence backgroundTune() {
    std::optional<MidiSequence> sequence = MidiSequence::read(soundgen::backgroundMusic());
    if (!sequence)
        throw std::runtime_error("the background tune does not read");
    return *sequence;
}

std::vector<int16_t> renderSequence(Synthesizer& synth, const MidiSequence& sequence,
                                    int sampleRate) {
    constexpr int kChunk = 512; // frames, as an audio callback asks for them
    std::vector<int16_t> out;
    out.reserve(size_t(2 * sequence.tickToFrame(sequence.endTick(), sampleRate) + 2 * kChunk));
    MidiPlayer player(sequence, sampleRate);
    while (!player.ended())
        player.play(
            kChunk, [&](const MidiEvent& event) { synth.handle(event); },
            [&](int frames) {
                size_t at = out.size();
                out.resize(at + 2 * size_t(frames));
                synth.render(out.data() + at, frames);
            });
    return out;
}

} // namespace mci32::synth::test
