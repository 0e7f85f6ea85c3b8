// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "envelope.h"
#include "filter.h"
#include "lfo.h"
#include "soundfont.h"

#include <cstdint>
#include <optional>

namespace mci32::synth {

// What a voice takes from its channel while it plays.
struct ChannelMix {
    double gain = 1;         // volume and expression, as an amplitude
    int panOffset = 0;       // -500 (left) to 500 (right), added to the zone's pan
    double pitchRatio = 1;   // the pitch bend
    double vibratoCents = 0; // modulation wheel and channel pressure, added to the zone's
};

// One sample playing one note, with its envelopes, filter and vibrato, until it falls silent.
class Voice {
public:
    // Nothing when the region plays nothing: its sample was not read, or its offsets leave no
    // points to play.
    static std::optional<Voice> start(const Region& region, const SampleHeader& header,
                                      const int16_t* points, int key, int velocity, int outputRate);

    // Adds the next `frames` frames (at most a block) to left and right.
    void render(const ChannelMix& mix, float* left, float* right, int frames);
    void release() {
        volume_.release();
        modulation_.release();
    }
    // Fades out within the next block, as a note cut by another of its exclusive class.
    void cut() { cut_ = true; }

    bool finished() const { return finished_; }
    bool releasing() const { return volume_.releasing() || cut_; }
    // The gain reached at the end of the last block.
    double loudness() const { return lastGain_; }
    int exclusiveClass() const { return exclusiveClass_; }

    static constexpr int kBlock = 64;

private:
    Voice(const Envelope& volume, const Envelope& modulation, const Lfo& vibrato)
        : volume_(volume), modulation_(modulation), vibrato_(vibrato) {}
    // Reads the next `frames` points at this step into out, interpolated; fewer when the
    // sample ends first.
    int read(float* out, int frames, uint64_t step, bool looping);
    // The step for this block, with the pitch the modulation envelope and the vibrato add.
    uint64_t stepFor(const ChannelMix& mix, double modulation, double seconds);

    Envelope volume_, modulation_;
    Lfo vibrato_;
    LowPass filter_;
    const int16_t* points_ = nullptr;
    uint64_t position_ = 0;                          // in points, 32.32 fixed point
    uint64_t step_ = 0;                              // per frame, before the pitch bend
    uint64_t end_ = 0, loopStart_ = 0, loopEnd_ = 0; // points, fixed point
    bool loops_ = false, loopsUntilRelease_ = false;
    double staticGain_ = 1;
    double secondsPerFrame_ = 0;
    // Cents: of the cutoff before the modulation envelope, and of the pitch and the cutoff at
    // that envelope's full level; of the pitch at the vibrato's.
    double cutoffCents_ = 0, modulationToPitch_ = 0, modulationToCutoff_ = 0, vibratoCents_ = 0;
    double resonanceCb_ = 0;
    double tunedCutoff_ = -1; // the cutoff the filter was last tuned to, in cents
    bool filtered_ = false;
    int pan_ = 0;
    int exclusiveClass_ = 0;
    float gainLeft_ = 0, gainRight_ = 0;
    double lastGain_ = 0;
    bool cut_ = false, finished_ = false;
};

} // namespace mci32::synth
