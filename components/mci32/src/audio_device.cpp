// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_device.h"

#include "audio_functions.h"
#include "output_format.h"

#include <QTimer>

#include <algorithm>
#include <dlfcn.h>

namespace mci32 {

namespace {

using output_format::kBufferFrames;
using output_format::kFrequency;

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own failures, such as a missing sound card, on stderr. SDL loads the same
// libasound when it tries ALSA, so turning off its messages here silences them there too.
void silenceAlsa() {
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa)
        return;
    if (auto setHandler =
            reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        setHandler(&ignoreAlsaMessage);
}

bool openMixer() {
    if (audio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (audio().Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, kBufferFrames, nullptr, 0) == 0)
        return true;
    audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

} // namespace

AudioDevice& AudioDevice::instance() {
    // Never destroyed: SDL's audio thread may run the hook until the process ends.
    static AudioDevice* device = new AudioDevice;
    return *device;
}

AudioDevice::AudioDevice() {
    if (!loadAudioFunctions())
        return;
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into events that no
    // one reads, and the program could no longer be interrupted or terminated.
    audio().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsa();
    usable_ = openOutput();
    if (!usable_)
        return;
    frequency_ = kFrequency;
    channelsInUse_.assign(audio().Mix_AllocateChannels(-1), false);
}

// The same format every time, with no changes allowed: SDL converts for the hardware, the
// hook always gets S16 stereo, and the sounds loaded before a close still fit after it.
bool AudioDevice::openOutput() {
    running_ = openMixer();
    if (!running_) {
        audio().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        running_ = openMixer();
    }
    if (running_) {
        // Closing frees the mixer's channels and unhooks nothing, but set both again anyway.
        if (!channelsInUse_.empty())
            audio().Mix_AllocateChannels(int(channelsInUse_.size()));
        audio().Mix_HookMusic(&AudioDevice::mixMusic, this);
    }
    return running_;
}

void AudioDevice::use() {
    if (!usable_)
        return;
    if (!running_)
        openOutput();
    if (!idle_) {
        idle_ = std::make_unique<QTimer>();
        idle_->setSingleShot(true);
        idle_->setInterval(kIdleCloseMs);
        idle_->callOnTimeout([this] { closeWhenIdle(); });
    }
    if (holds_ == 0)
        idle_->start();
}

void AudioDevice::hold() {
    ++holds_;
    use();
}

void AudioDevice::release() {
    if (holds_ > 0 && --holds_ == 0 && idle_)
        idle_->start();
}

// Waits for the audio thread to end, at most one buffer; the hook takes the music's lock,
// which is not held here.
void AudioDevice::closeWhenIdle() {
    if (holds_ > 0 || !running_)
        return;
    audio().Mix_CloseAudio();
    audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    running_ = false;
}

int AudioDevice::acquireChannel() {
    if (!usable_)
        return -1;
    auto free = std::find(channelsInUse_.begin(), channelsInUse_.end(), false);
    int channel = int(free - channelsInUse_.begin());
    if (free == channelsInUse_.end()) {
        channelsInUse_.push_back(false);
        audio().Mix_AllocateChannels(int(channelsInUse_.size()));
    }
    channelsInUse_[channel] = true;
    return channel;
}

void AudioDevice::releaseChannel(int channel) {
    if (channel >= 0 && channel < int(channelsInUse_.size()))
        channelsInUse_[channel] = false;
}

bool AudioDevice::claimMusic(MusicSource* source) {
    std::lock_guard lock(musicMutex_);
    if (!usable_ || (music_ && music_ != source))
        return false;
    music_ = source;
    return true;
}

void AudioDevice::releaseMusic(MusicSource* source) {
    std::lock_guard lock(musicMutex_);
    if (music_ == source)
        music_ = nullptr;
}

void AudioDevice::mixMusic(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    std::lock_guard lock(device->musicMutex_);
    if (device->music_)
        device->music_->render(reinterpret_cast<int16_t*>(stream), length / 4);
}

} // namespace mci32
