// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mixer.h"
#include "track.h"

#include <atomic>
#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace mci32 {

// A wave file played over the music and over other controls, converted to the output's
// format when it opens. Its position is counted in the frames mixed from it.
class WaveTrack final : public Track, private SoundSource {
public:
    // Nothing when the file is no wave file a card sound can be (wave_format.h). SDL's
    // functions must be loaded. onChange runs on the audio thread, after the mix, when a start
    // has played to the end and the buffer holding it has gone to the output.
    static std::unique_ptr<WaveTrack> open(std::span<const uint8_t> file, Mixer& mixer,
                                           std::function<void()> onChange);
    ~WaveTrack() override;

    void start(int32_t fromMs) override;
    void pause() override;
    void resume() override;
    void stop() override;
    int32_t position() const override;
    int32_t length() const override;
    bool ended() const override;
    bool sounding() const override;

private:
    WaveTrack(Mixer& mixer, std::vector<int16_t> sound, std::function<void()> onChange);
    void mixInto(int16_t* stereo, int frames) override;
    void report() override;
    // Adds the frames from frame_ on, at most count of them, rising while a start fades in;
    // returns how many there were.
    uint32_t addFrames(int16_t* stereo, uint32_t count) const;
    // With the mix lock held: hands what would sound next to the mixer's fade, and mixes no
    // more.
    void fadeOut();
    uint32_t frames() const { return uint32_t(sound_.size() / 2); }
    double framesPerMs() const;

    Mixer& mixer_;
    const std::vector<int16_t> sound_; // stereo, at the output's rate
    std::function<void()> onChange_;
    // Under the mixer's lock:
    bool playing_ = false;
    int fadeIn_ = Mixer::kFadeFrames; // frames mixed since a start in the middle
    // The next frame to mix and whether the end has gone out, written as it mixes: read
    // without waiting for a mix to finish.
    std::atomic<uint32_t> frame_ = 0;
    std::atomic<bool> ended_ = false;
    std::atomic<bool> sounding_ = false;
    std::atomic<bool> changed_ = false; // for report()
};

} // namespace mci32
