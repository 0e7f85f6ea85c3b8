#include "player.h"

#include "sequencer_track.h"
#include "wave_track.h"

#include <QFile>

#include <algorithm>

namespace mci32 {

namespace {

std::optional<std::vector<uint8_t>> readFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

Player::~Player() = default;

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
    auto onEnded = [this] { notifyEnded(); };
    const QString type = deviceType_.toLower();
    if (type == "sequencer") {
        if (auto file = readFile(fileName_))
            track_ = SequencerTrack::open(std::move(*file), onEnded);
    } else if (type == "waveaudio") {
        track_ = WaveTrack::open(QFile::encodeName(fileName_).toStdString(), onEnded);
    }
    state_ = track_ ? State::Ready : State::Closed;
    emit stateChanged();
}

void Player::close() {
    if (!track_)
        return;
    track_.reset();
    state_ = State::Closed;
    emit stateChanged();
}

void Player::play() {
    if (!track_)
        return;
    const State current = state();
    if (from_)
        track_->start(std::max(0, *from_));
    else if (current == State::Paused)
        track_->resume();
    else if (current == State::Stopped)
        track_->start(position());
    else if (current != State::Playing)
        track_->start(0);
    else
        return;
    from_.reset();
    state_ = State::Playing;
    emit stateChanged();
}

void Player::pause() {
    if (state() != State::Playing)
        return;
    track_->pause();
    state_ = State::Paused;
    emit stateChanged();
}

void Player::stop() {
    if (!track_)
        return;
    const State current = state();
    if (current == State::Playing || current == State::Paused) {
        track_->stop();
        state_ = State::Stopped;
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

void Player::notifyEnded() {
    // Runs on the audio thread: the state itself is read from the track when asked.
    QMetaObject::invokeMethod(
        this, [this] { emit stateChanged(); }, Qt::QueuedConnection);
}

} // namespace mci32
