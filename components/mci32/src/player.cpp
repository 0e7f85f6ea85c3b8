// SPDX-License-Identifier: GPL-3.0-or-later
#include "player.h"

#include "sequencer_track.h"
#include "sound_file.h"
#include "wave_format.h"
#include "wave_track.h"

#include <QFile>

#include <algorithm>

namespace mci32 {

namespace {

// A MIDI tune takes some kilobytes; a few megabytes is already far more than any needs.
constexpr size_t kMaxMidiBytes = 4 << 20;

} // namespace

Player::~Player() {
    track_.reset();
    holdOutputWhileSounding();
}

void Player::command(const QString& command) {
    const QString name = command.toLower();
    if (name == "open")
        open();
    else if (name == "close")
        close();
    else if (name == "play")
        play();
    else if (name == "pause")
        pause();
    else if (name == "stop")
        stop();
}

void Player::open() {
    track_.reset();
    auto onChange = [this] { notifyChange(); };
    const QString type = deviceType_.toLower();
    const std::string path = QFile::encodeName(fileName_).toStdString();
    if (engine_ && engine_->synthesizer && type == "sequencer") {
        if (auto file = readSoundFile(path, kMaxMidiBytes))
            track_ = SequencerTrack::open(*file, engine_->mixer, *engine_->synthesizer, onChange);
    } else if (engine_ && type == "waveaudio") {
        if (auto file = readSoundFile(path, WaveLimits::kMaxFileBytes))
            track_ = WaveTrack::open(*file, engine_->mixer, onChange);
    }
    state_ = track_ ? State::Ready : State::Closed;
    holdOutputWhileSounding();
    emit stateChanged();
}

void Player::close() {
    if (!track_)
        return;
    track_.reset();
    state_ = State::Closed;
    holdOutputWhileSounding();
    emit stateChanged();
}

void Player::play() {
    if (!track_)
        return;
    const State current = state();
    if (!from_ && current == State::Playing)
        return;
    // The output runs before the track starts on it.
    if (!holdsOutput_) {
        engine_->output.hold();
        holdsOutput_ = true;
    }
    if (from_)
        track_->start(std::max(0, *from_));
    else if (current == State::Paused)
        track_->resume();
    else if (current == State::Stopped)
        track_->start(position());
    else
        track_->start(0);
    from_.reset();
    state_ = State::Playing;
    emit stateChanged();
}

void Player::pause() {
    if (state() != State::Playing)
        return;
    track_->pause();
    state_ = State::Paused;
    holdOutputWhileSounding();
    emit stateChanged();
}

void Player::stop() {
    if (!track_)
        return;
    const State current = state();
    if (current == State::Playing || current == State::Paused) {
        track_->stop();
        state_ = State::Stopped;
        holdOutputWhileSounding();
        emit stateChanged();
    }
    emit stopCompleted();
}

Player::State Player::state() const {
    return state_ == State::Playing && track_->ended() ? State::Ended : state_;
}

int32_t Player::position() const {
    if (!track_)
        return 0;
    if (state() == State::Ended)
        return track_->length();
    return std::min(track_->position(), track_->length() - 1);
}

int32_t Player::length() const {
    return track_ ? track_->length() : 0;
}

void Player::notifyChange() {
    // Runs on the audio thread: the state itself is read from the track when asked.
    QMetaObject::invokeMethod(
        this,
        [this] {
            holdOutputWhileSounding();
            emit stateChanged();
        },
        Qt::QueuedConnection);
}

void Player::holdOutputWhileSounding() {
    const bool sounding = track_ && track_->sounding();
    if (sounding == holdsOutput_)
        return;
    holdsOutput_ = sounding;
    if (sounding)
        engine_->output.hold();
    else
        engine_->output.release();
}

} // namespace mci32
