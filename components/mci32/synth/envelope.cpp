// SPDX-License-Identifier: GPL-3.0-or-later
#include "envelope.h"

#include <algorithm>
#include <cmath>

namespace mci32::synth {

namespace {

constexpr double kRangeDb = 96;

// The level at this share of the attack: linear in amplitude, so steep at first.
double attackLevel(double share) {
    return share <= 0 ? 0 : std::max(0.0, 1 + 20 * std::log10(share) / kRangeDb);
}

} // namespace

double levelToAmplitude(double level) {
    return level <= 0 ? 0 : std::pow(10.0, -kRangeDb * (1 - level) / 20);
}

double Envelope::advance(double seconds) {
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
                level_ = length > 0 ? attackLevel(elapsed_ / length) : 1;
            if (elapsed_ >= length) {
                stage_ = Stage(int(stage_) + 1);
                elapsed_ = 0;
            }
            break;
        }
        case Stage::Decay: {
            double target = std::max(times_.sustain, 0.0);
            double rate = 1 / std::max(times_.decay, 1e-4);
            double step = std::min(seconds, (level_ - target) / rate);
            level_ -= step * rate;
            seconds -= step;
            if (level_ <= target + 1e-12) {
                level_ = target;
                stage_ = target <= 0 ? Stage::Finished : Stage::Sustain;
            }
            break;
        }
        case Stage::Release:
            level_ -= seconds / std::max(times_.release, 1e-4);
            seconds = 0;
            if (level_ <= 0) {
                level_ = 0;
                stage_ = Stage::Finished;
            }
            break;
        default:
            break;
        }
    }
    return level_;
}

void Envelope::release() {
    if (stage_ == Stage::Finished || stage_ == Stage::Release)
        return;
    // Nothing has sounded yet in the delay; from the attack on, the release falls from
    // wherever the level is now.
    stage_ = stage_ == Stage::Delay ? Stage::Finished : Stage::Release;
}

} // namespace mci32::synth
