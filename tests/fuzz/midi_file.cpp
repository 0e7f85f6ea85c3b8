// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI file reader, and the timing the player derives from what it accepts: a file read
// whole must keep its promises (events in order, within its bounds, none after the end), and
// a player over it must reach the end in frames that only ever go forward.

#include "midi_player.h"
#include "midi_sequence.h"

#include <cstdlib>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using mci32::MidiSequence;
    const auto sequence = MidiSequence::read({data, size});
    if (!sequence)
        return 0;
    const auto events = sequence->events();
    if (events.size() > MidiSequence::kMaxEvents)
        std::abort();
    for (size_t i = 0; i < events.size(); ++i)
        if ((i > 0 && events[i].tick < events[i - 1].tick) ||
            events[i].tick > sequence->endTick() || events[i].status < 0x80 ||
            events[i].status > 0xef)
            std::abort();

    const uint32_t end = sequence->endTick();
    const double endMs = sequence->tickToMs(end);
    // The player counts milliseconds in 32 bits: an accepted file ends within them.
    if (!(endMs >= 0) || endMs >= double(std::numeric_limits<int32_t>::max()) ||
        sequence->msToTick(endMs) > end)
        std::abort();
    constexpr int kRate = 44100;
    if (sequence->tickToFrame(end, kRate) < sequence->tickToFrame(end / 2, kRate))
        std::abort();

    // The whole sequence, a few long stretches at a time, each delivering its share of the
    // events; far longer tunes stop early.
    mci32::MidiPlayer player(*sequence, kRate);
    size_t delivered = 0;
    player.seek(0);
    constexpr int kCalls = 64 + MidiSequence::kMaxEvents / mci32::MidiPlayer::kMaxEventsPerPlay;
    for (int call = 0; call < kCalls && !player.ended(); ++call)
        player.play(
            std::numeric_limits<int>::max(), [&](const mci32::MidiEvent&) { ++delivered; },
            [](int frames) {
                if (frames < 0)
                    std::abort();
            });
    if (player.ended() && (delivered != events.size() || player.tick() != end))
        std::abort();
    return 0;
}
