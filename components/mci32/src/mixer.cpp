// SPDX-License-Identifier: GPL-3.0-or-later
#include "mixer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace mci32 {

namespace {

int16_t clamped(int32_t value) {
    return int16_t(std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(),
                                       std::numeric_limits<int16_t>::max()));
}

} // namespace

void Mixer::mix(int16_t* stereo, int frames) {
    std::memset(stereo, 0, size_t(frames) * 2 * sizeof(int16_t));
    std::lock_guard sources(sourcesMutex_);
    {
        std::lock_guard lock(mutex_);
        if (music_)
            music_->render(stereo, frames);
        for (SoundSource* sound : sounds_)
            sound->mixInto(stereo, frames);
        const int fading = std::min(frames, kFadeFrames - fadeAt_);
        for (int i = 0; i < 2 * fading; ++i)
            stereo[i] = clamped(stereo[i] + fade_[size_t(2 * fadeAt_ + i)]);
        fadeAt_ += fading;
    }
    if (music_)
        music_->report();
    for (SoundSource* sound : sounds_)
        sound->report();
}

bool Mixer::claimMusic(MusicSource* source) {
    std::lock_guard sources(sourcesMutex_);
    std::lock_guard lock(mutex_);
    if (music_ && music_ != source)
        return false;
    music_ = source;
    return true;
}

void Mixer::releaseMusic(MusicSource* source) {
    std::lock_guard sources(sourcesMutex_);
    std::lock_guard lock(mutex_);
    if (music_ == source)
        music_ = nullptr;
}

// Only the GUI thread changes the list, so it is copied without the lock, and the new list
// swapped in under it: the old one is freed after.
void Mixer::addSound(SoundSource* sound) {
    std::vector<SoundSource*> sounds = sounds_;
    sounds.push_back(sound);
    std::lock_guard sources(sourcesMutex_);
    std::lock_guard lock(mutex_);
    sounds_.swap(sounds);
}

void Mixer::removeSound(SoundSource* sound) {
    std::vector<SoundSource*> sounds = sounds_;
    std::erase(sounds, sound);
    std::lock_guard sources(sourcesMutex_);
    std::lock_guard lock(mutex_);
    sounds_.swap(sounds);
}

// What is still to fade moves to the front, and the new fade, falling in a straight line from
// the level it was at, adds to it.
void Mixer::addToFade(const int16_t* stereo) {
    const int left = kFadeFrames - fadeAt_;
    std::copy(fade_.begin() + 2 * fadeAt_, fade_.end(), fade_.begin());
    std::fill(fade_.begin() + 2 * left, fade_.end(), 0);
    for (int frame = 0; frame < kFadeFrames; ++frame) {
        const float gain = float(kFadeFrames - frame) / (kFadeFrames + 1);
        for (int channel = 0; channel < 2; ++channel) {
            const size_t i = size_t(2 * frame + channel);
            fade_[i] += int32_t(float(stereo[i]) * gain);
        }
    }
    fadeAt_ = 0;
}

} // namespace mci32
