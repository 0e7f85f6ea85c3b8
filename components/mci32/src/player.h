// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audio_engine.h"
#include "track.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace mci32 {

// The player behind a control: its device type, file name and From, the commands, and the
// state they move it through. Times are milliseconds. No command ever fails: whatever
// cannot be opened, or anything without an engine, leaves the player closed, and a closed
// player ignores every command.
class Player : public QObject {
    Q_OBJECT
public:
    enum class State { Closed, Ready, Playing, Paused, Stopped, Ended };

    using QObject::QObject;
    ~Player() override;

    // What the next "Open" plays through, or null for none; it must outlive the player.
    void setEngine(const AudioEngine* engine) { engine_ = engine; }

    void setDeviceType(const QString& deviceType) { deviceType_ = deviceType; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }
    // Where the next "Play" starts, whatever happens before it.
    void setFrom(int32_t from) { from_ = from; }
    // "Open", "Close", "Play", "Pause" or "Stop", in any case; anything else is ignored.
    void command(const QString& command);

    void open();
    void close();
    // Starts at From if it is set; otherwise resumes where the file stands, or starts over
    // once it has played to its end.
    void play();
    void pause();
    // Silences the file where it stands and then raises stopCompleted, if a file is open.
    void stop();

    State state() const;
    int32_t position() const;
    int32_t length() const;

signals:
    // Also raised from the audio thread's side, queued, when playback reaches the end and when
    // it has rung out.
    void stateChanged();
    void stopCompleted();

private:
    void notifyChange();
    // Holds the audio output while this player's track sounds, and releases it otherwise.
    void holdOutputWhileSounding();

    const AudioEngine* engine_ = nullptr;
    QString deviceType_;
    QString fileName_;
    std::optional<int32_t> from_;
    std::unique_ptr<Track> track_;
    // Playing also while the track has just played to its end: state() tells it from Ended.
    State state_ = State::Closed;
    bool holdsOutput_ = false;
};

} // namespace mci32
