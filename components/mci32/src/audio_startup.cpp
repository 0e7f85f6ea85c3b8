// SPDX-License-Identifier: GPL-3.0-or-later
#include "audio_startup.h"

#include "audio_device.h"
#include "audio_functions.h"
#include "shared_synthesizer.h"

#include <QTimer>

#include <malloc.h>

#include <thread>

namespace mci32 {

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
        // Loading the audio libraries first, here, keeps them off the GUI thread.
        const bool loaded = loadAudioFunctions();
        if (loaded) {
            AudioDevice& device = AudioDevice::instance();
            if (device.isUsable())
                sharedSynthesizer();
            // Reading the soundfont frees the raw tables it parsed, but the allocator keeps
            // those pages for this thread's arena, which no thread uses again: hand them back.
            malloc_trim(0);
            // SDL frees what it keeps for a thread, such as its error text, only at the end
            // of threads it made itself.
            audio().SDL_TLSCleanup();
        }
        // The call reaches the GUI thread through its event queue, whose lock makes all that
        // was done above visible there.
        QMetaObject::invokeMethod(
            this,
            [this, loaded] {
                started_ = true;
                // The output opened on the worker closes like any other once it idles.
                if (loaded)
                    AudioDevice::instance().use();
                emit finished();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace mci32
