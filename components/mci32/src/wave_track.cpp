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

std::unique_ptr<WaveTrack> WaveTrack::open(std::span<const uint8_t> file, Mixer& mixer,
                                           std::function<void()> onChange) {
    if (!isPlayableWave(file))
        return nullptr;
    auto sound = decode(file, mixer.frequency());
    if (!sound)
        return nullptr;
    return std::unique_ptr<WaveTrack>(new WaveTrack(mixer, std::move(*sound), std::move(onChange)));
}

WaveTrack::WaveTrack(Mixer& mixer, std::vector<int16_t> sound, std::function<void()> onChange)
    : mixer_(mixer), sound_(std::move(sound)), onChange_(std::move(onChange)) {
    mixer_.addSound(this);
}

// Once removed, the sound is mixed no more: the audio thread never reads it after.
WaveTrack::~WaveTrack() {
    {
        std::lock_guard lock(mixer_.mutex());
        fadeOut();
    }
    mixer_.removeSound(this);
}

void WaveTrack::start(int32_t fromMs) {
    const auto from =
        uint32_t(std::clamp(std::floor(fromMs * framesPerMs()), 0.0, double(frames())));
    std::lock_guard lock(mixer_.mutex());
    fadeOut();
    frame_ = from;
    fadeIn_ = from == 0 ? Mixer::kFadeFrames : 0;
    // Even from the end: the next mix reports it.
    playing_ = true;
    ended_ = false;
    sounding_ = true;
}

// A pause stops the sound where it stands, and the resume starts it from there.
void WaveTrack::pause() {
    stop();
}

void WaveTrack::resume() {
    start(position());
}

void WaveTrack::stop() {
    std::lock_guard lock(mixer_.mutex());
    fadeOut();
    sounding_ = false;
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

bool WaveTrack::sounding() const {
    return sounding_;
}

double WaveTrack::framesPerMs() const {
    return mixer_.frequency() / 1000.0;
}

void WaveTrack::fadeOut() {
    if (playing_)
        mixer_.fadeOut([this](int16_t* stereo, int count) { addFrames(stereo, uint32_t(count)); });
    playing_ = false;
}

uint32_t WaveTrack::addFrames(int16_t* stereo, uint32_t count) const {
    constexpr int kLow = std::numeric_limits<int16_t>::min();
    constexpr int kHigh = std::numeric_limits<int16_t>::max();
    const uint32_t from = frame_;
    const uint32_t to = std::min(frames(), from + count);
    for (uint32_t frame = from; frame < to; ++frame) {
        const float gain = Mixer::fadeInGain(fadeIn_ + int(frame - from));
        for (uint32_t i = 2 * frame; i < 2 * frame + 2; ++i, ++stereo)
            *stereo = int16_t(std::clamp(*stereo + int(float(sound_[i]) * gain), kLow, kHigh));
    }
    return to - from;
}

void WaveTrack::mixInto(int16_t* stereo, int count) {
    if (!playing_)
        return;
    // The output asks for a buffer once it has handed the one before on: the last frames,
    // mixed into that one, have now gone out, and only now has the sound ended for the listener.
    if (frame_ == frames()) {
        playing_ = false;
        ended_ = true;
        sounding_ = false;
        changed_ = true;
        return;
    }
    const uint32_t mixed = addFrames(stereo, uint32_t(count));
    frame_ += mixed;
    fadeIn_ = int(std::min<uint32_t>(uint32_t(fadeIn_) + mixed, Mixer::kFadeFrames));
}

void WaveTrack::report() {
    if (changed_.exchange(false))
        onChange_();
}

} // namespace mci32
