#include "wave_track.h"

#include "audio_device.h"
#include "audio_functions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace mci32 {

namespace {

constexpr uint32_t kFrameBytes = 4; // 16-bit stereo, as the device is opened

} // namespace

std::unique_ptr<WaveTrack> WaveTrack::open(const std::string& path, std::function<void()> onEnded) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.isOpen())
        return nullptr;
    SDL_RWops* file = audio().SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return nullptr;
    // Only wave files: SDL_mixer would also decode any music format into memory here.
    char header[12] = {};
    const bool isWave = audio().SDL_RWread(file, header, 1, sizeof header) == sizeof header &&
                        std::memcmp(header, "RIFF", 4) == 0 &&
                        std::memcmp(header + 8, "WAVE", 4) == 0;
    Mix_Chunk* sound = isWave && audio().SDL_RWseek(file, 0, RW_SEEK_SET) == 0
                           ? audio().Mix_LoadWAV_RW(file, 0)
                           : nullptr;
    audio().SDL_RWclose(file);
    if (!sound)
        return nullptr;
    int channel = device.acquireChannel();
    return std::unique_ptr<WaveTrack>(new WaveTrack(sound, channel, std::move(onEnded)));
}

WaveTrack::WaveTrack(Mix_Chunk* sound, int channel, std::function<void()> onEnded)
    : sound_(sound), channel_(channel), onEnded_(std::move(onEnded)) {}

WaveTrack::~WaveTrack() {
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

void WaveTrack::pause() {
    audio().Mix_Pause(channel_);
}

void WaveTrack::resume() {
    audio().Mix_Resume(channel_);
}

void WaveTrack::stop() {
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
