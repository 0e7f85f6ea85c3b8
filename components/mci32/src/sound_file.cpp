// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include "regular_file.h"

namespace mci32 {

std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path, size_t maxBytes) {
    const RegularFile file(path);
    const auto size = file.size();
    if (!size || *size > maxBytes)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(*size));
    if (!file.read(0, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

} // namespace mci32
