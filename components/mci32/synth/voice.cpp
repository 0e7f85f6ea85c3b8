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

double seconds(int32_t timecents) {
    return std::exp2(std::clamp(timecents, -12000, 8000) / 1200.0);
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

    VolumeEnvelope::Times times{
        seconds(g[kDelayVolEnv]),
        seconds(g[kAttackVolEnv]),
        seconds(g[kHoldVolEnv] + g[kKeyToVolEnvHold] * (60 - key)),
        seconds(g[kDecayVolEnv] + g[kKeyToVolEnvDecay] * (60 - key)),
        seconds(g[kReleaseVolEnv]),
        double(std::clamp(g[kSustainVolEnv], 0, 1440)),
    };
    Voice voice{VolumeEnvelope(times)};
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
    double attenuation =
        kAttenuationScale * std::clamp(g[kInitialAttenuation], 0, 1440) + concaveCb(velocity);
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

void Voice::render(const ChannelMix& mix, float* left, float* right, int frames) {
    double envelope = cut_ ? 0 : envelope_.advance(frames * secondsPerFrame_);
    double gain = envelope * staticGain_ * mix.gain;
    bool ending = cut_ || envelope_.finished() || (envelope_.falling() && gain < kInaudible);
    if (ending)
        gain = 0;
    int pan = std::clamp(pan_ + mix.panOffset, -500, 500);
    float stepLeft = (float(gain) * sideGain(-pan) - gainLeft_) / float(frames);
    float stepRight = (float(gain) * sideGain(pan) - gainRight_) / float(frames);
    uint64_t step = std::max<uint64_t>(1, uint64_t(double(step_) * mix.pitchRatio));
    bool looping = loops_ && !(loopsUntilRelease_ && envelope_.releasing());

    float mono[kBlock];
    int played = read(mono, frames, step, looping);
    finished_ = played < frames;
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
