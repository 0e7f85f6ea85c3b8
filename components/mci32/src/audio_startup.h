// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio_engine.h"

#include <QObject>

#include <chrono>
#include <optional>

namespace mci32 {

// Starting the process's audio engine takes tens of milliseconds: loading the audio library,
// opening the output, which probes the sound drivers, and the synthesizer, which reads its
// soundfont's tables. It runs once, on a worker thread, so that no control holds up its program's
// start meanwhile; what it made reaches the GUI thread through its event queue, and from then on
// engine() hands it to every player.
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

    // Whether the engine has started.
    bool started() const { return started_; }
    // Once started: the engine, or null when there is no output.
    const AudioEngine* engine() const { return engine_ ? &*engine_ : nullptr; }

signals:
    // Raised once, on the GUI thread, when started() turns true.
    void finished();

private:
    AudioStartup();
    void start();

    bool begun_ = false;
    bool started_ = false;
    // What it refers to is never destroyed, like this object: SDL's audio thread may mix
    // until the process ends.
    std::optional<AudioEngine> engine_;
};

} // namespace mci32
