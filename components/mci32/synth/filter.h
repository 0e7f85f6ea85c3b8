// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace mci32::synth {

// The SoundFont 2 voice filter: a two-pole resonant low-pass (12 dB an octave), made from the
// analog one by the bilinear transform with its cutoff prewarped.
class LowPass {
public:
    // The cutoff as a share of the output rate (held at most 0.45, short of the Nyquist
    // frequency, where the transform can still place it), the resonance as the height of the
    // response's peak above its gain at DC, in centibels (0 or less: no peak). The filter keeps
    // its gain at DC at 1: the voice attenuates by the half of the resonance that SoundFont 2
    // takes off there.
    void tune(double cutoff, double resonanceCb);
    // Filters `count` samples in place.
    void process(float* samples, int count);

private:
    float b0_ = 1, a1_ = 0, a2_ = 0; // b1 = 2 b0 and b2 = b0 for a low-pass
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

} // namespace mci32::synth
