// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mci32/mmcontrol.h"
#include "player.h"
#include "strip_button.h"

#include <deque>
#include <functional>

namespace mci32 {

// The control as the module makes it: a strip of Play, Pause and Stop buttons that fill
// whatever size it is given, each enabled when it would do something, over its player.
// Until the audio engine has started, its settings and commands wait, in order.
class ControlStrip final : public MMControl {
public:
    explicit ControlStrip(QWidget* parent);

    void setDeviceType(const QString& deviceType) override;
    void setFileName(const QString& fileName) override;
    void setCommand(const QString& command) override;
    void setFrom(int32_t from) override;
    int32_t position() const override;
    int32_t length() const override;
    void setStopCompleted(std::function<void()> handler) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StripButton* addButton(StripButton::Glyph glyph, const QString& name,
                           const QString& accessibleName, void (Player::*action)());
    void showState();
    // Runs action now once the engine has started and nothing waits before it; until then
    // keeps it for carryOutWaiting().
    void whenStarted(std::function<void()> action);
    void carryOutWaiting();

    Player player_;
    std::deque<std::function<void()>> waiting_;
    StripButton* play_;
    StripButton* pause_;
    StripButton* stop_;
    std::function<void()> stopCompleted_;
};

} // namespace mci32
