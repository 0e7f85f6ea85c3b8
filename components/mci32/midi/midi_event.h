// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace mci32 {

// One channel message of a MIDI file, at the tick it is due: what the synthesizer plays.
// Running status is resolved; a message of one data byte has data2 = 0.
struct MidiEvent {
    uint32_t tick;
    uint8_t status; // 0x80..0xef: the kind in the high nibble, the channel in the low one
    uint8_t data1;
    uint8_t data2;
};

} // namespace mci32
