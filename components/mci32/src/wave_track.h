// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "track.h"

#include <SDL_mixer.h>

#include <atomic>
#include <functional>
#include <memory>
#include <span>

namespace mci32 {

// A wave file played on a mixer channel of its own, so it sounds over the music and over
// other controls. Its position is counted in the bytes the mixer has taken from it.
class WaveTrack final : public Track {
public:
    // Nothing when the file is no wave file a card sound can be (wave_format.h) or there is
    // no device. onEnded runs on the audio thread when a start has played to the end.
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
    WaveTrack(Mix_Chunk* sound, int channel, std::function<void()> onEnded);
    static void countPlayed(int channel, void* stream, int length, void* self);
    double bytesPerMs() const;

    Mix_Chunk* sound_;
    Mix_Chunk* segment_ = nullptr; // the part of sound_ that the last start plays
    int channel_;
    std::function<void()> onEnded_;
    uint32_t startByte_ = 0;
    std::atomic<uint32_t> playedBytes_ = 0;
};

} // namespace mci32
