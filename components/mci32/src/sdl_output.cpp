// SPDX-License-Identifier: GPL-3.0-or-later
#include "sdl_output.h"

#include "audio_functions.h"
#include "output_format.h"

#include <QTimer>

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

std::unique_ptr<SdlOutput> SdlOutput::open(Mixer& mixer) {
    // SDL would otherwise take over SIGINT and SIGTERM and turn them into events that no
    // one reads, and the program could no longer be interrupted or terminated.
    audio().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    silenceAlsa();
    std::unique_ptr<SdlOutput> output(new SdlOutput(mixer));
    if (!output->openOutput())
        return nullptr;
    return output;
}

SdlOutput::~SdlOutput() = default;

// The same format every time, with no changes allowed: SDL converts for the hardware, and
// the mixer always mixes S16 stereo at one rate.
bool SdlOutput::openOutput() {
    const auto open = [this] {
        if (audio().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        SDL_AudioSpec wanted{};
        wanted.freq = kFrequency;
        wanted.format = AUDIO_S16SYS;
        wanted.channels = 2;
        wanted.samples = kBufferFrames;
        wanted.callback = &SdlOutput::pull;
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

void SdlOutput::use() {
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

void SdlOutput::hold() {
    ++holds_;
    use();
}

void SdlOutput::release() {
    if (holds_ > 0 && --holds_ == 0 && idle_)
        idle_->start();
}

// Waits for the audio thread to end, at most one buffer; mixing takes the mix lock, which is
// not held here.
void SdlOutput::closeWhenIdle() {
    if (holds_ > 0 || !running_)
        return;
    audio().SDL_CloseAudioDevice(output_);
    audio().SDL_QuitSubSystem(SDL_INIT_AUDIO);
    running_ = false;
}

void SdlOutput::pull(void* self, uint8_t* stream, int length) {
    static_cast<SdlOutput*>(self)->mixer_.mix(reinterpret_cast<int16_t*>(stream),
                                              length / kFrameBytes);
}

} // namespace mci32
