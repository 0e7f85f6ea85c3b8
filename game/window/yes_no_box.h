// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The position check's question: a modal message box with Yes (the default) and No, answered
// only by its buttons. Escape does nothing and a close request from the window manager is
// ignored, since either would otherwise count as No and end the program. The box is wide
// enough for the window manager to show its whole title, which carries the message.

#include "platform/frame_placement.h"

#include <QMessageBox>

#include <optional>

namespace tolvenare {

class YesNoBox : public QMessageBox {
public:
    YesNoBox(const QString& title, const QString& prompt, QWidget* parent);

    // Where the box's frame goes: its top edge centred on this point, moved as little as it
    // takes to lie inside the screen.
    void placeBelow(QPoint topCentre) { topCentre_ = topCentre; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect frameBelow(QMargins frame) const;

    std::optional<QPoint> topCentre_;
    platform::FramePlacement placement_;
};

} // namespace tolvenare
