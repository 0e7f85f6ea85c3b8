// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace mci32 {

// What a card sound may be: a RIFF/WAVE file of plain or floating-point PCM, 8 to 96 kHz,
// mono or stereo, lasting at most kMaxSeconds. Checked here, before SDL reads the file:
// SDL's converter crashes on some rates and swells to hundreds of megabytes on others.
struct WaveLimits {
    static constexpr uint32_t kMinRate = 8000;
    static constexpr uint32_t kMaxRate = 96000;
    static constexpr uint32_t kMaxSeconds = 5;
    // The longest file: five seconds of 96 kHz stereo 32-bit samples, and its header.
    static constexpr size_t kMaxFileBytes = kMaxRate * 2 * 4 * kMaxSeconds + 4096;
};

// Whether the bytes are a wave file within those limits, with its format and data chunks
// whole and at least one whole frame of sound.
bool isPlayableWave(std::span<const uint8_t> bytes);

} // namespace mci32
