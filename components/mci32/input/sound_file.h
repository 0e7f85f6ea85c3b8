// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mci32 {

// The bytes of a sound file, read whole: only a regular file of at most maxBytes, so that a
// FIFO, a device such as /dev/zero or a link to one, or a huge file is refused at once,
// without blocking or swelling the program. Nothing when the file is anything else.
std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path, size_t maxBytes);

} // namespace mci32
