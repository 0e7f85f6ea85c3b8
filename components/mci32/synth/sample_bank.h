// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "soundfont.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace mci32::synth {

// The sample points read from the font's file, each sample on its own: once read a sample
// stays where it is, so voices may point into it while more samples are read.
class SampleBank {
public:
    explicit SampleBank(const SoundFont& font) : samples_(font.samples().size()) {}

    // Samples read and not yet in the bank, by index.
    using Batch = std::vector<std::pair<uint32_t, std::vector<int16_t>>>;

    // Reads the usable samples named that are not in the bank yet, leaving the bank as it is.
    // Nothing when the file cannot be read, or holds more than the font's sample data in all
    // (headers sharing their data).
    std::optional<Batch> read(const SoundFont& font, std::span<const uint32_t> samples) const;
    // Moves what read() returned into the bank, leaving batch empty: no file, no allocation.
    void add(Batch& batch);
    // The sample's points followed by one silent point, or null if not read.
    const int16_t* points(uint32_t sample) const {
        return samples_[sample].empty() ? nullptr : samples_[sample].data();
    }
    size_t bytes() const { return loadedPoints_ * sizeof(int16_t); }

private:
    std::vector<std::vector<int16_t>> samples_;
    uint64_t loadedPoints_ = 0;
};

} // namespace mci32::synth
