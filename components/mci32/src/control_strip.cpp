// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_strip.h"

#include "audio_startup.h"
#include "strip_button.h"

#include <QHBoxLayout>

namespace mci32 {

ControlStrip::ControlStrip(QWidget* parent) : MMControl(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    using Glyph = StripButton::Glyph;
    play_ = addButton(Glyph::Play, "Play", "Riproduci", &Player::play);
    pause_ = addButton(Glyph::Pause, "Pause", "Pausa", &Player::pause);
    stop_ = addButton(Glyph::Stop, "Stop", "Stop", &Player::stop);
    connect(&player_, &Player::stateChanged, this, &ControlStrip::showState);
    // Queued, so the handler never runs inside the command that stopped the player.
    connect(
        &player_, &Player::stopCompleted, this,
        [this] {
            if (stopCompleted_)
                stopCompleted_();
        },
        Qt::QueuedConnection);
    showState();
    if (AudioStartup::instance().started())
        player_.setEngine(AudioStartup::instance().engine());
    // What waits for the audio engine is carried out once it has started.
    connect(&AudioStartup::instance(), &AudioStartup::finished, this,
            &ControlStrip::carryOutWaiting);
}

void ControlStrip::setDeviceType(const QString& deviceType) {
    whenStarted([this, deviceType] { player_.setDeviceType(deviceType); });
}

void ControlStrip::setFileName(const QString& fileName) {
    whenStarted([this, fileName] { player_.setFileName(fileName); });
}

void ControlStrip::setCommand(const QString& command) {
    whenStarted([this, command] { player_.command(command); });
}

void ControlStrip::setFrom(int32_t from) {
    whenStarted([this, from] { player_.setFrom(from); });
}

// While commands wait, nothing is open yet; the two figures differ, so that the file never
// looks as if it had played to its end before it has even been opened.
int32_t ControlStrip::position() const {
    return waiting_.empty() ? player_.position() : 0;
}

int32_t ControlStrip::length() const {
    return waiting_.empty() ? player_.length() : -1;
}

void ControlStrip::setStopCompleted(std::function<void()> handler) {
    stopCompleted_ = std::move(handler);
}

// The object name is for programs that look a button up; the accessible name, in the
// game's language, is what a screen reader says of a button that shows only a glyph.
StripButton* ControlStrip::addButton(StripButton::Glyph glyph, const QString& name,
                                     const QString& accessibleName, void (Player::*action)()) {
    auto* button = new StripButton(glyph, this);
    button->setObjectName(name);
    button->setAccessibleName(accessibleName);
    connect(button, &StripButton::clicked, &player_, action);
    layout()->addWidget(button);
    return button;
}

void ControlStrip::showState() {
    using State = Player::State;
    const State state = player_.state();
    play_->setEnabled(state != State::Closed && state != State::Playing);
    pause_->setEnabled(state == State::Playing);
    stop_->setEnabled(state == State::Playing || state == State::Paused);
}

void ControlStrip::whenStarted(std::function<void()> action) {
    if (waiting_.empty() && AudioStartup::instance().started())
        action();
    else
        waiting_.push_back(std::move(action));
}

void ControlStrip::carryOutWaiting() {
    player_.setEngine(AudioStartup::instance().engine());
    // An action leaves the queue only once it has run: while it runs, nothing can overtake
    // the rest.
    while (!waiting_.empty()) {
        auto action = std::move(waiting_.front());
        action();
        waiting_.pop_front();
    }
}

// The control is on screen: its program's window is built, and the engine can start.
void ControlStrip::paintEvent(QPaintEvent* event) {
    AudioStartup::instance().startSoon();
    MMControl::paintEvent(event);
}

} // namespace mci32
