// SPDX-License-Identifier: GPL-3.0-or-later
// The check a card sound passes before any library reads it.

#include "wave_format.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (mci32::isPlayableWave({data, size}) && size > mci32::WaveLimits::kMaxFileBytes)
        std::abort();
    return 0;
}
