// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_track.h"

#include "audio_functions.h"
#include "wave_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace mci32 {

namespace {

// The file's samples as 16-bit stereo at the output's rate, or nothing if SDL cannot read or
// convert them.
std::optional<std::vector<int16_t>> decode(std::span<const uint8_t> file, int frequency) {
    SDL_AudioSpec format;
    Uint8* samples = nullptr;
    Uint32 bytes = 0;
    if (!audio().SDL_LoadWAV_RW(audio().SDL_RWFromConstMem(file.data(), int(file.size())), 1,
                                &format, &samples, &bytes))
        return std::nullopt;
    SDL_AudioCVT convert;
    const int needed = audio().SDL_BuildAudioCVT(&convert, format.format, format.channels,
                                                 format.freq, AUDIO_S16SYS, 2, frequency);
    std::optional<std::vector<int16_t>> sound;
    if (needed >= 0) {
        // The conversion works in place, in a buffer len_mult times the input: the sound's own.
        const size_t room = size_t(bytes) * size_t(std::max(1, convert.len_mult));
        std::vector<int16_t> converted((room + 1) / 2);
        std::memcpy(converted.data(), samples, bytes);
        convert.buf = reinterpret_cast<Uint8*>(converted.data());
        convert.len = int(bytes);
        convert.len_cvt = int(bytes);
        if (needed == 0 || audio().SDL_ConvertAudio(&convert) == 0) {
            converted.resize(size_t(convert.len_cvt) / 4 * 2);
            converted.shrink_to_fit();
            sound = std::move(converted);
        }
    }
    audio().SDL_FreeWAV(samples);
    return sound;
}

} // namespace

std::unique_ptr<WaveTrack> WaveTrack::open(std::span<const uint8_t> file,
                                           std::function<void()> onEnded) {
    AudioDevice& device = AudioDevice::instance();
    if (!device.isUsable() || !isPlayableWave(file))
        return nullptr;
    auto sound = decode(file, device.frequency());
    if (!sound)
        return nullptr;
    return std::unique_ptr<WaveTrack>(new WaveTrack(std::move(*sound), std::move(onEnded)));
}

WaveTrack::WaveTrack(std::vector<int16_t> sound, std::function<void()> onEnded)
    : device_(AudioDevice::instance()), sound_(std::move(sound)), onEnded_(std::move(onEnded)) {
    device_.addSound(this);
}

// Once removed, the sound is mixed no more: the audio thread never reads it after.
WaveTrack::~WaveTrack() {
    device_.removeSound(this);
}

void WaveTrack::start(int32_t fromMs) {
    std::lock_guard lock(device_.mixMutex());
    frame_ = uint32_t(std::clamp(std::floor(fromMs * framesPerMs()), 0.0, double(frames())));
    // Even from the end: the next mix reports it.
    playing_ = true;
    ended_ = false;
}

// A pause stops the sound where it stands, and the resume starts it from there.
void WaveTrack::pause() {
    stop();
}

void WaveTrack::resume() {
    start(position());
}

void WaveTrack::stop() {
    std::lock_guard lock(device_.mixMutex());
    playing_ = false;
}

int32_t WaveTrack::position() const {
    return int32_t(frame_ / framesPerMs());
}

int32_t WaveTrack::length() const {
    return std::max(1, int32_t(std::ceil(frames() / framesPerMs())));
}

bool WaveTrack::ended() const {
    return ended_;
}

double WaveTrack::framesPerMs() const {
    return device_.frequency() / 1000.0;
}

void WaveTrack::mixInto(int16_t* stereo, int count) {
    if (!playing_)
        return;
    const uint32_t from = frame_;
    // SDL asks for a buffer once it has handed the one before to the device: the last frames,
    // mixed into that one, have now gone out, and only now has the sound ended for the listener.
    if (from == frames()) {
        playing_ = false;
        ended_ = true;
        onEnded_();
        return;
    }
    const uint32_t to = std::min(frames(), from + uint32_t(count));
    constexpr int kLow = std::numeric_limits<int16_t>::min();
    constexpr int kHigh = std::numeric_limits<int16_t>::max();
    for (uint32_t i = from * 2; i < to * 2; ++i, ++stereo)
        *stereo = int16_t(std::clamp(*stereo + sound_[i], kLow, kHigh));
    frame_ = to;
}

} // namespace mci32
