// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cmath>

namespace mci32::synth {

// A SoundFont 2 LFO: silent through its delay, then a triangle from 0 upwards, -1 to 1.
class Lfo {
public:
    Lfo(double delay, double hertz) : delay_(delay), hertz_(hertz) {}

    // Moves on by `seconds` and returns the value there.
    double advance(double seconds) {
        if (delay_ > 0) {
            double wait = std::fmin(seconds, delay_);
            delay_ -= wait;
            seconds -= wait;
            if (delay_ > 0)
                return 0;
        }
        phase_ = std::fmod(phase_ + seconds * hertz_, 1.0);
        return phase_ < 0.25 ? 4 * phase_ : phase_ < 0.75 ? 2 - 4 * phase_ : 4 * phase_ - 4;
    }

private:
    double delay_, hertz_;
    double phase_ = 0; // of a period, 0 to 1
};

} // namespace mci32::synth
