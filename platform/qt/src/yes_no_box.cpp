// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/yes_no_box.h"

#include "platform/fixed_border.h"
#include "platform/whole_title.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

namespace platform {

YesNoBox::YesNoBox(const QString& title, const QString& prompt, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, title, prompt, QMessageBox::Yes | QMessageBox::No, parent),
      placement_(*this, FramePlacement::Size::Fixed,
                 [this](QMargins frame) { return frameBelow(frame); }) {
    setDefaultButton(QMessageBox::Yes);
    // A title bar without buttons (the message box would add a close button).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    widenForWholeTitle(*this);
}

void YesNoBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMessageBox::keyPressEvent(event);
}

void YesNoBox::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void YesNoBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event); // sizes the box
    askForFixedBorder(*this);
    if (!topCentre_)
        return;
    // The frame is not there yet; the owner's, under the same window manager, is as wide.
    const QWidget* owner = parentWidget();
    placement_.place(owner ? marginsBetween(owner->frameGeometry(), owner->geometry())
                           : QMargins());
}

QRect YesNoBox::frameBelow(QMargins frame) const {
    const QSize outer = size().grownBy(frame);
    const QRect screen = this->screen()->availableGeometry();
    const int left = qBound(screen.left(), topCentre_->x() - outer.width() / 2,
                            screen.right() + 1 - outer.width());
    const int top = qBound(screen.top(), topCentre_->y(), screen.bottom() + 1 - outer.height());
    return {QPoint(left, top), outer};
}

} // namespace platform
