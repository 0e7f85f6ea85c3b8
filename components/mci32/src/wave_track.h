// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio_device.h"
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
    // Nothing when the file is no wave file a card sound can be (wave_format.h) or there is
    // no device. onEnded runs on the audio thread when a start has played to the end and the
    // buffer holding it has gone to the device.
    static std::unique_ptr<WaveTrack> open(std::span<const uint8_t> file,
                                           std::function<void()> onEnded);
    ~WaveTrack() override;

    void start(int32_t fromMs) override;
    void pause() override;
    void resume() override;
    void stop() override;
    int32_t position() const override;
    int32_t length() const override;
    bool ended() const override;

private:
    WaveTrack(std::vector<int16_t> sound, std::function<void()> onEnded);
    void mixInto(int16_t* stereo, int frames) override;
    uint32_t frames() const { return uint32_t(sound_.size() / 2); }
    double framesPerMs() const;

    AudioDevice& device_;
    const std::vector<int16_t> sound_; // stereo, at the output's rate
    std::function<void()> onEnded_;
    bool playing_ = false; // under the device's mix lock
    // The next frame to mix and whether the end has gone out, written as it mixes: read
    // without waiting for a mix to finish.
    std::atomic<uint32_t> frame_ = 0;
    std::atomic<bool> ended_ = false;
};

} // namespace mci32
