// SPDX-License-Identifier: GPL-3.0-or-later
#include "filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mci32::synth {

namespace {

// The quality factor whose response peaks `peak` (a ratio, at least 1) above its gain at DC.
// The peak of a two-pole low-pass of quality q > 1/sqrt(2) is q / sqrt(1 - 1/(4 q^2)); solved
// for q, and 1/sqrt(2), the flattest response without a peak, at 1.
double qualityForPeak(double peak) {
    return std::sqrt(peak * (peak + std::sqrt(peak * peak - 1)) / 2);
}

} // namespace

void LowPass::tune(double cutoff, double resonanceCb) {
    double q = qualityForPeak(std::pow(10.0, std::max(resonanceCb, 0.0) / 200));
    double w = 2 * std::numbers::pi * std::clamp(cutoff, 1e-5, 0.45);
    double cosine = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    b0_ = float((1 - cosine) / 2 / a0);
    a1_ = float(-2 * cosine / a0);
    a2_ = float((1 - alpha) / a0);
}

void LowPass::process(float* samples, int count) {
    // In locals, since the samples might alias the members.
    const float b0 = b0_, a1 = a1_, a2 = a2_;
    float x1 = x1_, x2 = x2_, y1 = y1_, y2 = y2_;
    for (int i = 0; i < count; ++i) {
        float x = samples[i];
        // Only the last output is awaited: what depends on older ones comes first.
        float y = (b0 * (x + 2 * x1 + x2) - a2 * y2) - a1 * y1;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        samples[i] = y;
    }
    // A state fading towards zero would go on in denormal numbers, which are slow.
    auto flush = [](float v) { return std::abs(v) < 1e-20f ? 0.f : v; };
    x1_ = flush(x1);
    x2_ = flush(x2);
    y1_ = flush(y1);
    y2_ = flush(y2);
}

} // namespace mci32::synth
