// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

namespace platform {

// Windows' GetSystemDirectoryA over systemDirectory(): when the path and its ending NUL fit
// in `size` characters, fills `buffer` and returns the path's length without the NUL;
// otherwise leaves `buffer` alone and returns the size needed, NUL included.
uint32_t GetSystemDirectoryA(char* buffer, uint32_t size);

} // namespace platform
