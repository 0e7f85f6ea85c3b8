// SPDX-License-Identifier: GPL-3.0-or-later
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace mci32::synth {

double VolumeEnvelope::amplitude() const {
    switch (stage_) {
    case Stage::Delay:
    case Stage::Finished:
        return 0;
    case Stage::Attack:
        return attackAmp_;
    default:
        return std::pow(10.0, -cb_ / 200);
    }
}

double VolumeEnvelope::advance(double seconds) {
    while (seconds > 0 && stage_ != Stage::Finished && stage_ != Stage::Sustain) {
        switch (stage_) {
        case Stage::Delay:
        case Stage::Attack:
        case Stage::Hold: {
            double length = stage_ == Stage::Delay    ? times_.delay
                            : stage_ == Stage::Attack ? times_.attack
                                                      : times_.hold;
            double step = std::min(seconds, length - elapsed_);
            elapsed_ += step;
            seconds -= step;
            if (stage_ == Stage::Attack)
                attackAmp_ = length > 0 ? elapsed_ / length : 1;
            if (elapsed_ >= length) {
                stage_ = Stage(int(stage_) + 1);
                elapsed_ = 0;
            }
            break;
        }
        case Stage::Decay: {
            double target = std::min(times_.sustainCb, kFloorCb);
            double rate = kFloorCb / std::max(times_.decay, 1e-4);
            double step = std::min(seconds, (target - cb_) / rate);
            cb_ += step * rate;
            seconds -= step;
            if (cb_ >= target - 1e-9)
                stage_ = target >= kFloorCb ? Stage::Finished : Stage::Sustain;
            break;
        }
        case Stage::Release:
            cb_ += seconds * kFloorCb / std::max(times_.release, 1e-4);
            seconds = 0;
            if (cb_ >= kFloorCb)
                stage_ = Stage::Finished;
            break;
        default:
            break;
        }
    }
    return amplitude();
}

void VolumeEnvelope::release() {
    if (stage_ == Stage::Finished || stage_ == Stage::Release)
        return;
    if (stage_ == Stage::Delay) {
        stage_ = Stage::Finished;
        return;
    }
    // From the attack on, the release falls from wherever the level is now, in decibels.
    if (stage_ == Stage::Attack)
        cb_ = attackAmp_ > 0 ? std::min(kFloorCb, -200 * std::log10(attackAmp_)) : kFloorCb;
    stage_ = Stage::Release;
}

} // namespace mci32::synth
