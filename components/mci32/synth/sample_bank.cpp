// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_bank.h"

#include "platform/regular_file.h"

#include <bit>

namespace mci32::synth {

static_assert(std::endian::native == std::endian::little, "sample points are read as stored");

bool SampleBank::load(const SoundFont& font, std::span<const uint32_t> samples) {
    platform::RegularFile file(font.path());
    std::optional<uint64_t> size = file.size();
    // The file may have changed since its tables were read.
    if (!size || *size < font.dataOffset() + 2 * uint64_t(font.dataPoints()))
        return false;
    uint64_t limit = uint64_t(font.dataPoints()) + font.samples().size();
    for (uint32_t index : samples) {
        const SampleHeader& header = font.samples()[index];
        if (!header.usable || !samples_[index].empty())
            continue;
        uint32_t length = header.end - header.start;
        if (loadedPoints_ + length + 1 > limit)
            return false;
        std::vector<int16_t> points(size_t(length) + 1, 0);
        if (!file.read(font.dataOffset() + 2 * uint64_t(header.start), points.data(),
                       2 * size_t(length)))
            return false;
        samples_[index] = std::move(points);
        loadedPoints_ += length + 1;
    }
    return true;
}

} // namespace mci32::synth
