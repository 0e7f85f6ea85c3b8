#include "audio_startup.h"

#include "audio_device.h"
#include "synthesizer.h"

#include <thread>

namespace mci32 {

AudioStartup& AudioStartup::instance() {
    // Never destroyed: the worker may still report to it while the process ends.
    static AudioStartup* startup = new AudioStartup;
    return *startup;
}

AudioStartup::AudioStartup() {
    // Detached: the process may end before the engine has started, and must not wait for it.
    std::thread([this] {
        AudioDevice& device = AudioDevice::instance();
        if (device.isOpen())
            sharedSynthesizer(device.frequency());
        // Queued to the GUI thread, which posting the call orders after everything above.
        QMetaObject::invokeMethod(
            this,
            [this] {
                started_ = true;
                emit finished();
            },
            Qt::QueuedConnection);
    }).detach();
}

} // namespace mci32
