// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/get_system_directory.h"

#include "platform/system_directory.h"

#include <cstring>
#include <string>

namespace platform {

uint32_t GetSystemDirectoryA(char* buffer, uint32_t size) {
    const std::string path = systemDirectory().string();
    const auto length = static_cast<uint32_t>(path.size());
    // An equal size is already too small, as the NUL needs a place: a path of 20 characters with
    // size 20 returns 21.
    if (length >= size)
        return length + 1;
    std::memcpy(buffer, path.c_str(), length + 1);
    return length;
}

} // namespace platform
