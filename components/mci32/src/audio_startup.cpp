// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_startup.h"

#include "audio_functions.h"
#include "output_format.h"
#include "sdl_output.h"

#include <QTimer>

#include <malloc.h>

#include <thread>

namespace mci32 {

namespace {

// What the worker makes, handed to the GUI thread.
struct Made {
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<SdlOutput> output;
    std::unique_ptr<synth::Synthesizer> synthesizer;
};

Made makeEngine() {
    Made made;
    // Loading the audio libraries first, here, keeps them off the GUI thread.
    if (!loadAudioFunctions())
        return made;
    made.mixer = std::make_unique<Mixer>(output_format::kFrequency);
    made.output = SdlOutput::open(*made.mixer);
    if (made.output) {
        if (auto font = synth::SoundFont::open(kGeneralMidiFont))
            made.synthesizer =
                std::make_unique<synth::Synthesizer>(std::move(*font), output_format::kFrequency);
    }
    // Reading the soundfont frees the raw tables it parsed, but the allocator keeps those
    // pages for this thread's arena, which no thread uses again: hand them back.
    malloc_trim(0);
    // SDL frees what it keeps for a thread, such as its error text, only at the end of threads
    // it made itself.
    audio().SDL_TLSCleanup();
    return made;
}

} // namespace

AudioStartup& AudioStartup::instance() {
    // Never destroyed: the worker may still report to it while the process ends.
    static AudioStartup* startup = new AudioStartup;
    return *startup;
}

AudioStartup::AudioStartup() {
    QTimer::singleShot(kLatestStart, this, &AudioStartup::start);
}

void AudioStartup::startSoon() {
    if (!begun_)
        QMetaObject::invokeMethod(this, &AudioStartup::start, Qt::QueuedConnection);
}

void AudioStartup::start() {
    if (begun_)
        return;
    begun_ = true;
    // Detached: the process may end before the engine has started, and must not wait for it.
    std::thread([this] {
        // Left undestroyed if the process ends first: the output may be mixing.
        auto* made = new Made(makeEngine());
        // The call reaches the GUI thread through its event queue, whose lock makes all that
        // was done above visible there.
        QMetaObject::invokeMethod(
            this,
            [this, made] {
                if (made->output) {
                    // The output opened on the worker closes like any other once it idles.
                    made->output->use();
                    engine_.emplace(AudioEngine{*made->mixer.release(), *made->output.release(),
                                                made->synthesizer.release()});
                }
                delete made;
                started_ = true;
                emit finished();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace mci32
