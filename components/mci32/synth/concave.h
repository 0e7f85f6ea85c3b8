// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cmath>

namespace mci32::synth {

// The curve by which velocity, volume and expression attenuate, in centibels for a 0..127
// value: amplitude falls as the value's square, down to 96 dB.
inline double concaveCb(int value) {
    return value <= 0 ? 960.0 : std::min(960.0, -400 * std::log10(value / 127.0));
}

} // namespace mci32::synth
