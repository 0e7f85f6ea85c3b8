// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_track.h"

#include "audio_device.h"
#include "audio_functions.h"
#include "output_format.h"
#include "wave_format.h"

#include <algorithm>
#include <cmath>

namespace mci32 {

namespace {

constexpr uint32_t kFrameBytes = output_format::kFrameBytes;

// Once the output has closed for idleness, no channel plays and the mixer has none to halt.
bool outputRunning() {
    return AudioDevice::instance().isRunning();
}

} // namespace

std::unique_ptr<WaveTrack> WaveTrack::open(std::span<const uint8_t> file,
                                           std::function<void()> onEnded) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.isUsable() || !isPlayableWave(file))
        return nullptr;
    // The mixer converts the sound to the output's format as it loads it.
    device.use();
    Mix_Chunk* sound =
        audio().Mix_LoadWAV_RW(audio().SDL_RWFromConstMem(file.data(), int(file.size())), 1);
    if (!sound)
        return nullptr;
    int channel = device.acquireChannel();
    return std::unique_ptr<WaveTrack>(new WaveTrack(sound, channel, std::move(onEnded)));
}

WaveTrack::WaveTrack(Mix_Chunk* sound, int channel, std::function<void()> onEnded)
    : sound_(sound), channel_(channel), onEnded_(std::move(onEnded)) {}

WaveTrack::~WaveTrack() {
    if (outputRunning())
        audio().Mix_HaltChannel(channel_);
    if (segment_)
        audio().Mix_FreeChunk(segment_);
    audio().Mix_FreeChunk(sound_);
    AudioDevice::instance().releaseChannel(channel_);
}

void WaveTrack::start(int32_t fromMs) {
    // Halting first removes the counter of the last start; the channel is then idle, so
    // the audio thread touches none of what follows until the new play begins.
    audio().Mix_HaltChannel(channel_);
    if (segment_)
        audio().Mix_FreeChunk(segment_);
    auto offset = uint32_t(std::clamp(fromMs * bytesPerMs(), 0.0, double(sound_->alen)));
    startByte_ = offset / kFrameBytes * kFrameBytes;
    playedBytes_ = 0;
    segment_ = audio().Mix_QuickLoad_RAW(sound_->abuf + startByte_, sound_->alen - startByte_);
    if (!segment_ || startByte_ == sound_->alen)
        return;
    audio().Mix_RegisterEffect(channel_, &WaveTrack::countPlayed, nullptr, this);
    audio().Mix_PlayChannel(channel_, segment_, 0);
}

// A pause halts the channel where the sound stands, and the resume starts it from there: the
// output may have closed in between, and its channels with it.
void WaveTrack::pause() {
    stop();
}

void WaveTrack::resume() {
    start(position());
}

void WaveTrack::stop() {
    if (outputRunning())
        audio().Mix_HaltChannel(channel_);
}

int32_t WaveTrack::position() const {
    return int32_t((startByte_ + playedBytes_) / bytesPerMs());
}

int32_t WaveTrack::length() const {
    return std::max(1, int32_t(std::ceil(sound_->alen / bytesPerMs())));
}

bool WaveTrack::ended() const {
    return startByte_ + playedBytes_ >= sound_->alen;
}

double WaveTrack::bytesPerMs() const {
    return AudioDevice::instance().frequency() * kFrameBytes / 1000.0;
}

void WaveTrack::countPlayed(int, void*, int length, void* self) {
    auto* track = static_cast<WaveTrack*>(self);
    uint32_t rest = track->sound_->alen - track->startByte_;
    uint32_t before = track->playedBytes_.fetch_add(uint32_t(length));
    if (before < rest && before + uint32_t(length) >= rest)
        track->onEnded_();
}

} // namespace mci32
