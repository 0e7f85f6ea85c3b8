#include "control_strip.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace mci32 {

ControlStrip::ControlStrip(QWidget* parent) : MMControl(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    play_ = addButton(QStyle::SP_MediaPlay, "Play", &Player::play);
    pause_ = addButton(QStyle::SP_MediaPause, "Pause", &Player::pause);
    stop_ = addButton(QStyle::SP_MediaStop, "Stop", &Player::stop);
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
}

void ControlStrip::setStopCompleted(std::function<void()> handler) {
    stopCompleted_ = std::move(handler);
}

QToolButton* ControlStrip::addButton(QStyle::StandardPixmap icon, const QString& name,
                                     void (Player::*action)()) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(style()->standardIcon(icon));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The strip sits in a game window: a click must not take the keyboard focus from it.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, &player_, action);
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

void ControlStrip::resizeEvent(QResizeEvent* event) {
    const int side = std::max(8, height() * 3 / 5);
    for (auto* button : {play_, pause_, stop_})
        button->setIconSize(QSize(side, side));
    MMControl::resizeEvent(event);
}

} // namespace mci32
