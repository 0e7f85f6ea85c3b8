// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_device.h"

#include "audio_functions.h"
#include "output_format.h"

#include <QTimer>

#include <algorithm>
#include <cstring>
#include <dlfcn.h>

namespace mci32 {

namespace {

using output_format::kBufferFrames;
using output_format::kFrameBytes;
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

} // namespace

AudioDevice& AudioDevice::instance() {
    // Never destroyed: SDL's audio thread may mix until the process ends.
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
}

// The same format every time, with no changes allowed: SDL converts for the hardware, and
// the sources always mix S16 stereo at one rate.
bool AudioDevice::openOutput() {
    const auto open = [this] {
        if (audio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec wanted{};
        wanted.freq = kFrequency;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &AudioDevice::mix;
        wanted.userdata = this;
        SDL_AudioSpec obtained;
        output_ = audio().SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
        if (output_ != 0) {
            audio().SDL_PauseAudioDevice(output_, 0);
            return true;
        }
        audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    running_ = open();
    if (!running_) {
        audio().SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        running_ = open();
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

// Waits for the audio thread to end, at most one buffer; mixing takes the mix lock, which is
// not held here.
void AudioDevice::closeWhenIdle() {
    if (holds_ > 0 || !running_)
        return;
    audio().SDL_CloseAudioDevice(output_);
    audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    running_ = false;
}

bool AudioDevice::claimMusic(MusicSource* source) {
    std::lock_guard lock(mixMutex_);
    if (!usable_ || (music_ && music_ != source))
        return false;
    music_ = source;
    return true;
}

void AudioDevice::releaseMusic(MusicSource* source) {
    std::lock_guard lock(mixMutex_);
    if (music_ == source)
        music_ = nullptr;
}

void AudioDevice::addSound(SoundSource* sound) {
    std::lock_guard lock(mixMutex_);
    sounds_.push_back(sound);
}

void AudioDevice::removeSound(SoundSource* sound) {
    std::lock_guard lock(mixMutex_);
    std::erase(sounds_, sound);
}

void AudioDevice::mix(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<AudioDevice*>(self);
    std::memset(stream, 0, size_t(length));
    auto* stereo = reinterpret_cast<int16_t*>(stream);
    const int frames = length / kFrameBytes;
    std::lock_guard lock(device->mixMutex_);
    if (device->music_)
        device->music_->render(stereo, frames);
    for (SoundSource* sound : device->sounds_)
        sound->mixInto(stereo, frames);
}

} // namespace mci32
