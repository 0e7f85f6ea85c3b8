// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace mci32::synth {

// A voice's envelope, the shape SoundFont 2 gives both of its own (volume and modulation): a
// level from 0 to 1 through delay, attack, hold, decay to the sustain level, and release. The
// decay and the release are straight lines, the whole range in the stage's time; the attack
// is convex, rising as a linear amplitude would on the 96 dB scale of levelToAmplitude().
class Envelope {
public:
    struct Times {
        double delay, attack, hold, decay, release; // seconds
        double sustain;                             // the level while sustained, 0 to 1
    };

    explicit Envelope(const Times& times) : times_(times) {}

    // Moves on by `seconds` and returns the level there.
    double advance(double seconds);
    void release();
    bool releasing() const { return stage_ >= Stage::Release; }
    bool finished() const { return stage_ == Stage::Finished; }
    // Past the attack, so the level can only stay or fall until a new note.
    bool falling() const { return stage_ >= Stage::Decay; }

private:
    enum class Stage { Delay, Attack, Hold, Decay, Sustain, Release, Finished };

    Times times_;
    Stage stage_ = Stage::Delay;
    double elapsed_ = 0; // in a timed stage
    double level_ = 0;
};

// The amplitude a volume envelope's level stands for: the level spans 96 dB.
double levelToAmplitude(double level);

} // namespace mci32::synth
