// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include "platform/regular_file.h"

namespace mci32 {

std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path, size_t maxBytes) {
    return platform::readRegularFile(path, maxBytes);
}

} // namespace mci32
