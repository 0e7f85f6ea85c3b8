#include "control_strip.h"

#include "audio_startup.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>

namespace mci32 {

namespace {

// Cream buttons with dark-red glyphs, at home on the game's dark-red window.
constexpr char kStyle[] = R"(
QToolButton {
    border: 1px solid #200000; border-radius: 3px;
    background: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #f6ecd4, stop: 1 #d9c8a0);
}
QToolButton:hover { background: #fff4da; }
QToolButton:pressed { background: #c7b185; }
QToolButton:disabled { background: #9c8f77; border-color: #300000; }
)";

enum class Glyph { Play, Pause, Stop };

QIcon iconOf(Glyph glyph) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 0, 0));
    switch (glyph) {
    case Glyph::Play:
        painter.drawPolygon(QPolygonF({QPointF(18, 10), QPointF(54, 32), QPointF(18, 54)}));
        break;
    case Glyph::Pause:
        painter.drawRect(QRectF(16, 12, 12, 40));
        painter.drawRect(QRectF(36, 12, 12, 40));
        break;
    case Glyph::Stop:
        painter.drawRect(QRectF(14, 14, 36, 36));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

ControlStrip::ControlStrip(QWidget* parent) : MMControl(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    setStyleSheet(kStyle);
    play_ = addButton(iconOf(Glyph::Play), "Play", &Player::play);
    pause_ = addButton(iconOf(Glyph::Pause), "Pause", &Player::pause);
    stop_ = addButton(iconOf(Glyph::Stop), "Stop", &Player::stop);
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
    // The first control starts the audio engine; what waits for it is carried out after.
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

QToolButton* ControlStrip::addButton(const QIcon& icon, const QString& name,
                                     void (Player::*action)()) {
    auto* button = new QToolButton(this);
    button->setObjectName(name);
    button->setIcon(icon);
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

void ControlStrip::whenStarted(std::function<void()> action) {
    if (waiting_.empty() && AudioStartup::instance().started())
        action();
    else
        waiting_.push_back(std::move(action));
}

void ControlStrip::carryOutWaiting() {
    // An action leaves the queue only once it has run: while it runs, nothing can overtake
    // the rest.
    while (!waiting_.empty()) {
        auto action = std::move(waiting_.front());
        action();
        waiting_.pop_front();
    }
}

void ControlStrip::resizeEvent(QResizeEvent* event) {
    const int side = std::max(8, height() * 3 / 5);
    for (auto* button : {play_, pause_, stop_})
        button->setIconSize(QSize(side, side));
    MMControl::resizeEvent(event);
}

} // namespace mci32
