// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// A RIFF WAVE file of 16-bit PCM mono samples.
std::vector<uint8_t> waveFile(const std::vector<int16_t>& samples, uint32_t sampleRate);

} // namespace soundgen
