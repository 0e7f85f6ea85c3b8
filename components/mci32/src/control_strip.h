#pragma once

#include "mci32/mmcontrol.h"
#include "player.h"

class QIcon;
class QToolButton;

namespace mci32 {

// The control as the module makes it: a strip of Play, Pause and Stop buttons that fill
// whatever size it is given, each enabled when it would do something, over its player.
class ControlStrip final : public MMControl {
public:
    explicit ControlStrip(QWidget* parent);

    void setDeviceType(const QString& deviceType) override { player_.setDeviceType(deviceType); }
    void setFileName(const QString& fileName) override { player_.setFileName(fileName); }
    void setCommand(const QString& command) override { player_.command(command); }
    void setFrom(int32_t from) override { player_.setFrom(from); }
    int32_t position() const override { return player_.position(); }
    int32_t length() const override { return player_.length(); }
    void setStopCompleted(std::function<void()> handler) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* addButton(const QIcon& icon, const QString& name, void (Player::*action)());
    void showState();

    Player player_;
    QToolButton* play_;
    QToolButton* pause_;
    QToolButton* stop_;
    std::function<void()> stopCompleted_;
};

} // namespace mci32
