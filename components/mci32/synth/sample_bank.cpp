// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_bank.h"

#include "platform/regular_file.h"

#include <bit>

namespace mci32::synth {

static_assert(std::endian::native == std::endian::little, "sample points are read as stored");

std::optional<SampleBank::Batch> SampleBank::read(const SoundFont& font,
                                                  std::span<const uint32_t> samples) const {
    platform::RegularFile file(font.path());
    std::optional<uint64_t> size = file.size();
    // The file may have changed since its tables were read.
    if (!size || *size < font.dataOffset() + 2 * uint64_t(font.dataPoints()))
        return std::nullopt;
    uint64_t limit = uint64_t(font.dataPoints()) + font.samples().size();
    uint64_t points = loadedPoints_;
    Batch batch;
    for (uint32_t index : samples) {
        const SampleHeader& header = font.samples()[index];
        if (!header.usable || !samples_[index].empty())
            continue;
        uint32_t length = header.end - header.start;
        if (points + length + 1 > limit)
            return std::nullopt;
        std::vector<int16_t> read(size_t(length) + 1, 0);
        if (!file.read(font.dataOffset() + 2 * uint64_t(header.start), read.data(),
                       2 * size_t(length)))
            return std::nullopt;
        batch.emplace_back(index, std::move(read));
        points += length + 1;
    }
    return batch;
}

void SampleBank::add(Batch& batch) {
    for (auto& [index, points] : batch) {
        loadedPoints_ += points.size();
        samples_[index] = std::move(points);
    }
}

} // namespace mci32::synth
