// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace mci32::synth {

// A voice's volume envelope: delay, a linear attack in amplitude, hold, then decay to the
// sustain level and release, both straight lines in decibels (the whole 96 dB range in the
// stage's time, as SoundFont players take it).
class VolumeEnvelope {
public:
    struct Times {
        double delay, attack, hold, decay, release; // seconds
        double sustainCb;                           // attenuation while sustained
    };
    static constexpr double kFloorCb = 960; // where the envelope has fallen silent

    explicit VolumeEnvelope(const Times& times) : times_(times) {}

    // Moves on by `seconds` and returns the amplitude there, 0 to 1.
    double advance(double seconds);
    void release();
    bool releasing() const { return stage_ >= Stage::Release; }
    bool finished() const { return stage_ == Stage::Finished; }
    // Past the attack, so the level can only stay or fall until a new note.
    bool falling() const { return stage_ >= Stage::Decay; }

private:
    enum class Stage { Delay, Attack, Hold, Decay, Sustain, Release, Finished };
    double amplitude() const;

    Times times_;
    Stage stage_ = Stage::Delay;
    double elapsed_ = 0;   // in a timed stage
    double attackAmp_ = 0; // during the attack
    double cb_ = 0;        // attenuation from the hold on
};

} // namespace mci32::synth
