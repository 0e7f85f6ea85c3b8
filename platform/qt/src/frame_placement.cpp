// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/frame_placement.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

// The window manager's frame, or none while it has not framed the window.
QMargins realFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

} // namespace

QMargins marginsBetween(QRect frame, QRect contents) {
    return {contents.left() - frame.left(), contents.top() - frame.top(),
            frame.right() - contents.right(), frame.bottom() - contents.bottom()};
}

FramePlacement::FramePlacement(QWidget& window, Size size, std::function<QRect(QMargins)> outer)
    : window_(window), size_(size), outer_(std::move(outer)) {
    window_.installEventFilter(this);
}

void FramePlacement::place(QMargins frame) {
    placed_ = true;
    placedWith_ = frame;
    const QRect contents = outer_(frame).marginsRemoved(frame);
    if (size_ == Size::Fixed)
        window_.setFixedSize(contents.size());
    // Placed by its contents, which window managers put exactly where asked; a window placed
    // by its frame can land a border's width off, as each reads the request's gravity its way.
    window_.setGeometry(contents);
}

void FramePlacement::place() {
    const QMargins frame = realFrame(window_);
    place(frame.isNull() ? placedWith_ : frame);
}

void FramePlacement::followFrame() {
    const QMargins frame = realFrame(window_);
    if (!placed_ || frame.isNull() || frame == placedWith_)
        return;
    placedWith_ = frame;
    // After the window system's own handling of the event that told the frame.
    QMetaObject::invokeMethod(
        this, [this, frame] { place(frame); }, Qt::QueuedConnection);
}

// A window placed by its contents need not move when it is framed: its frame is known for
// certain once it is first exposed, which the window manager does after framing it.
bool FramePlacement::eventFilter(QObject* watched, QEvent* event) {
    QWindow* handle = window_.windowHandle();
    if (watched == &window_ && event->type() == QEvent::Show && handle)
        handle->installEventFilter(this);
    if ((watched == &window_ && event->type() == QEvent::Move) ||
        (watched == handle && event->type() == QEvent::Expose))
        followFrame();
    return QObject::eventFilter(watched, event);
}

} // namespace platform
