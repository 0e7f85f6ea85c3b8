// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <chrono>

namespace mci32 {

// Starting the process's audio engine takes tens of milliseconds: loading the audio library,
// opening the device, which probes the sound drivers, and the synthesizer, which reads its
// soundfont's tables. It runs once, on a worker thread, so that no control holds up its program's
// start meanwhile. The worker touches nothing but loadAudioFunctions(), AudioDevice::instance() and
// sharedSynthesizer(), and the GUI thread calls none of them before started() holds: it would
// wait on the worker inside their one-time initialisation.
//
// The worker begins only once a control has been painted. Loading libraries holds the dynamic
// loader's lock, which the GUI thread also takes, many times, while it builds and shows its
// first window; so the window comes first. A program whose controls are never painted gets its
// engine kLatestStart after its first control was made.
class AudioStartup final : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLatestStart{500};

    // The first call, on the GUI thread, sets the latest start.
    static AudioStartup& instance();

    // Starts the worker once the GUI thread is back in its event loop, if it has not begun.
    void startSoon();

    // Whether the engine has started; AudioDevice and the synthesizer then answer at once.
    bool started() const { return started_; }

signals:
    // Raised once, on the GUI thread, when started() turns true.
    void finished();

private:
    AudioStartup();
    void start();

    bool begun_ = false;
    bool started_ = false;
};

} // namespace mci32
