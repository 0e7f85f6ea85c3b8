// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/yes_no_box.h"

#include "platform/fixed_border.h"
#include "platform/whole_title.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

namespace tolvenare {

YesNoBox::YesNoBox(const QString& title, const QString& prompt, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, title, prompt, QMessageBox::Yes | QMessageBox::No, parent) {
    setDefaultButton(QMessageBox::Yes);
    // A title bar without buttons (the message box would add a close button).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    platform::widenForWholeTitle(*this);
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
    platform::askForFixedBorder(*this);
    // The frame is not there yet; the owner's, under the same window manager, is as wide.
    const QWidget* owner = parentWidget();
    place(owner ? QMargins(owner->geometry().left() - owner->frameGeometry().left(),
                           owner->geometry().top() - owner->frameGeometry().top(),
                           owner->frameGeometry().right() - owner->geometry().right(),
                           owner->frameGeometry().bottom() - owner->geometry().bottom())
                : QMargins());
}

// Once the window manager has framed the box, it is placed again if its frame differs from
// the owner's.
void YesNoBox::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    const QMargins frame = windowHandle()->frameMargins();
    if (frame.isNull() || frame == placedWith_) // not framed yet, or framed as estimated
        return;
    placedWith_ = frame;
    // After the window system's own handling of this move.
    QMetaObject::invokeMethod(
        this, [this, frame] { place(frame); }, Qt::QueuedConnection);
}

void YesNoBox::place(QMargins frame) {
    placedWith_ = frame;
    if (!topCentre_)
        return;
    const QSize outer = size().grownBy(frame);
    const QRect screen = this->screen()->availableGeometry();
    const int left = qBound(screen.left(), topCentre_->x() - outer.width() / 2,
                            screen.right() + 1 - outer.width());
    const int top = qBound(screen.top(), topCentre_->y(), screen.bottom() + 1 - outer.height());
    // Placed by its contents, which window managers put exactly where asked.
    setGeometry(QRect(QPoint(left + frame.left(), top + frame.top()), size()));
}

} // namespace tolvenare
