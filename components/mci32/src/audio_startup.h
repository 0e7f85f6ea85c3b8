#pragma once

#include <QObject>

namespace mci32 {

// Starting the process's audio engine takes 50 to 110 ms: loading the audio libraries, opening
// the device, which probes the sound drivers, and the synthesizer, which loads its 6 MB
// soundfont. It runs once, on a worker thread, so that no control holds up its program's start
// meanwhile. The worker touches nothing but loadAudioFunctions(), AudioDevice::instance() and
// sharedSynthesizer(), and the GUI thread calls none of them before started() holds: it would
// wait on the worker inside their one-time initialisation.
class AudioStartup final : public QObject {
    Q_OBJECT
public:
    // The first call, on the GUI thread, starts the worker.
    static AudioStartup& instance();

    // Whether the engine has started; AudioDevice and the synthesizer then answer at once.
    bool started() const { return started_; }

signals:
    // Raised once, on the GUI thread, when started() turns true.
    void finished();

private:
    AudioStartup();

    bool started_ = false;
};

} // namespace mci32
