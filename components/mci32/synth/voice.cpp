// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice.h"

#include "concave.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace mci32::synth {

namespace {

constexpr double kFixedOne = 4294967296.0; // 1.0 in 32.32 fixed point
// Below a 16-bit output's last bit even for a full-scale sample.
constexpr double kInaudible = 1e-5;
// Initial attenuation counts at 0.4 of its nominal value, as on the hardware SoundFont 2
// was made for and in the player whose loudness we keep.
constexpr double kAttenuationScale = 0.4;

// The cutoff's range, in absolute cents (20 Hz to 20 kHz).
constexpr double kLowestCutoff = 1500, kHighestCutoff = 13500;
// The default modulator from a note's velocity (read as velocity / 128) to its cutoff: a softer
// note is darker, by up to two octaves.
constexpr double kVelocityToCutoff = -2400;

double seconds(int32_t timecents) {
    return std::exp2(std::clamp(timecents, -12000, 8000) / 1200.0);
}

double hertz(double absoluteCents) {
    return 8.176 * std::exp2(absoluteCents / 1200);
}

// An envelope's times from its six generators, delay to release in their SoundFont order, and
// the two that scale its hold and decay by the key.
Envelope::Times envelopeTimes(const GenValues& g, Gen delay, Gen keyToHold, int key,
                              double sustain) {
    return {seconds(g[delay]),
            seconds(g[delay + 1]),
            seconds(g[delay + 2] + g[keyToHold] * (60 - key)),
            seconds(g[delay + 3] + g[keyToHold + 1] * (60 - key)),
            seconds(g[delay + 5]),
            sustain};
}

// One side's share of a voice panned from -500 (away from it) to 500 (towards it), keeping
// the power constant: a table, as this is asked for every voice in every block.
float sideGain(int pan) {
    static const auto table = [] {
        std::array<float, 1001> gains{};
        for (int i = 0; i <= 1000; ++i)
            gains[size_t(i)] = float(std::sin(i * std::numbers::pi / 2000));
        return gains;
    }();
    return table[size_t(pan + 500)];
}

bool inMidiRange(int32_t value) {
    return value >= 0 && value <= 127;
}

} // namespace

std::optional<Voice> Voice::start(const Region& region, const SampleHeader& header,
                                  const int16_t* points, int key, int velocity, int outputRate) {
    if (!points)
        return std::nullopt;
    const auto& g = region.gen;
    const int64_t length = int64_t(header.end) - header.start;
    auto offset = [&](Gen fine, Gen coarse) { return g[fine] + 32768LL * g[coarse]; };
    int64_t start = std::clamp<int64_t>(offset(kStartOffset, kStartCoarseOffset), 0, length);
    int64_t end = std::clamp<int64_t>(length + offset(kEndOffset, kEndCoarseOffset), 0, length);
    if (end <= start)
        return std::nullopt;
    int64_t loopStart =
        int64_t(header.loopStart) - header.start + offset(kLoopStartOffset, kLoopStartCoarseOffset);
    int64_t loopEnd =
        int64_t(header.loopEnd) - header.start + offset(kLoopEndOffset, kLoopEndCoarseOffset);

    if (inMidiRange(g[kVelocity]))
        velocity = g[kVelocity];
    int pitchKey = inMidiRange(g[kKeynum]) ? g[kKeynum] : key;
    int root = inMidiRange(g[kOverridingRootKey]) ? g[kOverridingRootKey] : header.originalPitch;

    // Both sustain levels fall from full: the volume's in centibels over 96 dB, the
    // modulation's in tenths of a percent.
    double volumeSustain = 1 - std::clamp(g[kSustainVolEnv], 0, 1440) / 960.0;
    double modulationSustain = 1 - std::clamp(g[kSustainModEnv], 0, 1000) / 1000.0;
    Voice voice{Envelope(envelopeTimes(g, kDelayVolEnv, kKeyToVolEnvHold, key, volumeSustain)),
                Envelope(envelopeTimes(g, kDelayModEnv, kKeyToModEnvHold, key, modulationSustain)),
                Lfo(seconds(g[kDelayVibLfo]), hertz(std::clamp(g[kFreqVibLfo], -16000, 4500)))};
    voice.points_ = points;
    voice.position_ = uint64_t(start) << 32;
    voice.end_ = uint64_t(end) << 32;
    int mode = g[kSampleModes] & 3;
    bool loopFits = start <= loopStart && loopStart + 2 <= loopEnd && loopEnd <= end;
    voice.loops_ = loopFits && (mode == 1 || mode == 3);
    voice.loopsUntilRelease_ = mode == 3;
    if (voice.loops_) {
        voice.loopStart_ = uint64_t(loopStart) << 32;
        voice.loopEnd_ = uint64_t(loopEnd) << 32;
    }

    double cents = double(pitchKey - root) * g[kScaleTuning] + 100.0 * g[kCoarseTune] +
                   g[kFineTune] + header.pitchCorrection;
    double ratio = double(header.rate) / outputRate * std::exp2(cents / 1200);
    voice.step_ = uint64_t(std::clamp(ratio, 1e-6, 256.0) * kFixedOne);
    voice.modulationToPitch_ = std::clamp(g[kModEnvToPitch], -12000, 12000);
    voice.vibratoCents_ = std::clamp(g[kVibLfoToPitch], -12000, 12000);

    voice.cutoffCents_ = std::clamp(double(g[kInitialFilterFc]), kLowestCutoff, kHighestCutoff) +
                         kVelocityToCutoff * (1 - velocity / 128.0);
    voice.modulationToCutoff_ = std::clamp(g[kModEnvToFilterFc], -12000, 12000);
    voice.resonanceCb_ = std::clamp(g[kInitialFilterQ], 0, 960);
    // Filtered only if the cutoff can come below the output's Nyquist frequency: above it the
    // unresonant filter leaves what we play flat, and the peak of a resonant one is out of it.
    double lowestCutoff = voice.cutoffCents_ + std::min(0.0, voice.modulationToCutoff_);
    voice.filtered_ = hertz(std::max(lowestCutoff, kLowestCutoff)) < outputRate / 2.0;
    // The filter takes half its resonance off the gain at DC.
    double attenuation = kAttenuationScale * std::clamp(g[kInitialAttenuation], 0, 1440) +
                         concaveCb(velocity) + voice.resonanceCb_ / 2;
    voice.staticGain_ = std::pow(10.0, -attenuation / 200);
    voice.secondsPerFrame_ = 1.0 / outputRate;
    voice.pan_ = std::clamp(g[kPan], -500, 500);
    voice.exclusiveClass_ = g[kExclusiveClass];
    return voice;
}

int Voice::read(float* out, int frames, uint64_t step, bool looping) {
    int done = 0;
    while (done < frames) {
        uint64_t limit = looping ? loopEnd_ : end_;
        if (position_ >= limit) {
            if (!looping)
                break;
            position_ = loopStart_ + (position_ - loopStart_) % (loopEnd_ - loopStart_);
        }
        // The point at the loop's end stands for its first one: the last interval of a loop
        // leads back to the loop's start, whatever the sample holds after it.
        uint64_t inside = looping ? limit - uint64_t(kFixedOne) : limit;
        if (position_ >= inside) {
            float last = points_[position_ >> 32], first = points_[loopStart_ >> 32];
            out[done++] = last + (first - last) * (float(uint32_t(position_)) * 0x1p-32f);
            position_ += step;
            continue;
        }
        int run = int(
            std::min<uint64_t>((inside - position_ + step - 1) / step, uint64_t(frames - done)));
        const uint64_t from = position_;
        for (int i = 0; i < run; ++i) {
            uint64_t at = from + uint64_t(i) * step;
            const int16_t* p = points_ + (at >> 32);
            float fraction = float(uint32_t(at)) * 0x1p-32f;
            out[done + i] = float(p[0]) + float(p[1] - p[0]) * fraction;
        }
        position_ = from + uint64_t(run) * step;
        done += run;
    }
    return done;
}

uint64_t Voice::stepFor(const ChannelMix& mix, double modulation, double seconds) {
    double ratio = mix.pitchRatio;
    double cents = modulationToPitch_ * modulation +
                   (vibratoCents_ + mix.vibratoCents) * vibrato_.advance(seconds);
    if (cents != 0)
        ratio *= std::exp2(cents / 1200);
    return std::max<uint64_t>(1, uint64_t(double(step_) * ratio));
}

void Voice::render(const ChannelMix& mix, float* left, float* right, int frames) {
    const double seconds = frames * secondsPerFrame_;
    double envelope = cut_ ? 0 : levelToAmplitude(volume_.advance(seconds));
    double modulation = modulation_.advance(seconds);
    double gain = envelope * staticGain_ * mix.gain;
    bool ending = cut_ || volume_.finished() || (volume_.falling() && gain < kInaudible);
    if (ending)
        gain = 0;
    int pan = std::clamp(pan_ + mix.panOffset, -500, 500);
    float stepLeft = (float(gain) * sideGain(-pan) - gainLeft_) / float(frames);
    float stepRight = (float(gain) * sideGain(pan) - gainRight_) / float(frames);
    bool looping = loops_ && !(loopsUntilRelease_ && volume_.releasing());

    float mono[kBlock];
    int played = read(mono, frames, stepFor(mix, modulation, seconds), looping);
    finished_ = played < frames;
    if (filtered_) {
        double cutoff = std::clamp(cutoffCents_ + modulationToCutoff_ * modulation, kLowestCutoff,
                                   kHighestCutoff);
        // Tuning takes a cosine and a sine: only when the cutoff has moved by a cent.
        if (std::abs(cutoff - tunedCutoff_) >= 1) {
            filter_.tune(hertz(cutoff) * secondsPerFrame_, resonanceCb_);
            tunedCutoff_ = cutoff;
        }
        filter_.process(mono, played);
    }
    float toLeft = gainLeft_, toRight = gainRight_;
    for (int i = 0; i < played; ++i) {
        left[i] += mono[i] * (toLeft + float(i) * stepLeft);
        right[i] += mono[i] * (toRight + float(i) * stepRight);
    }
    gainLeft_ = toLeft + float(played) * stepLeft;
    gainRight_ = toRight + float(played) * stepRight;
    lastGain_ = gain;
    finished_ = finished_ || ending;
}

} // namespace mci32::synth
