// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds.h"
#include "wave_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

std::vector<uint8_t> cardSnap() {
    constexpr uint32_t kRate = 22050;
    constexpr int kLength = kRate / 10; // 0.1 s
    // A card's snap: a burst of bright noise a few milliseconds long over the short knock
    // of the table, both dying away exponentially. The noise is a fixed xorshift sequence,
    // so the file is the same at every run.
    uint32_t state = 0x2545f491;
    float previous = 0;
    std::vector<float> mix(kLength);
    for (int i = 0; i < kLength; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float noise = float(state) / float(UINT32_MAX) * 2 - 1;
        float bright = noise - previous; // a first difference: the hiss without its rumble
        previous = noise;
        float t = float(i) / kRate;
        float knock = std::sin(2 * std::numbers::pi_v<float> * 190 * t) * std::exp(-t / 0.02f);
        mix[i] = 0.55f * bright * std::exp(-t / 0.004f) + 0.25f * noise * std::exp(-t / 0.012f) +
                 0.5f * knock;
    }
    float peak = 0;
    for (float value : mix)
        peak = std::max(peak, std::abs(value));
    std::vector<int16_t> samples(kLength);
    for (int i = 0; i < kLength; ++i) {
        float fade = std::min(1.0f, float(kLength - 1 - i) / (kRate / 200)); // last 5 ms
        samples[i] = int16_t(std::lround(mix[i] / peak * fade * 0.55f * 32767));
    }
    return waveFile(samples, kRate);
}

} // namespace soundgen
