// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A question: a modal message box with Yes (the default) and No, answered only by its
// buttons. Escape does nothing, the title bar has no close box, and a close request from the
// window manager is ignored, since any of these would otherwise count as No. The box is wide
// enough for the window manager to show its whole title, which may carry the message.

#include "platform/frame_placement.h"

#include <QMessageBox>

#include <optional>

namespace platform {

class YesNoBox : public QMessageBox {
public:
    YesNoBox(const QString& title, const QString& prompt, QWidget* parent);

    // Where the box's frame goes: its top edge centred on this point, moved as little as it
    // takes to lie inside the screen. Without it, the box stands where the toolkit puts a
    // dialog, centred on its owner.
    void placeBelow(QPoint topCentre) { topCentre_ = topCentre; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QRect frameBelow(QMargins frame) const;

    std::optional<QPoint> topCentre_;
    FramePlacement placement_;
};

} // namespace platform
