// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>

#include <functional>

class QWidget;

namespace platform {

// The margins a frame adds around a window's contents.
QMargins marginsBetween(QRect frame, QRect contents);

// Places a top-level window by its frame, title bar and borders included. The frame is the
// window manager's, and its margins are known only once it has framed the window: until then
// the placement goes by an estimate (none, or the frame of another window under the same
// window manager), and when the window's real frame turns out different, it places the
// window again with that one. Moves that leave the frame as it was, the user's own among
// them, are left alone, and so is a window that was never placed.
class FramePlacement : public QObject {
public:
    enum class Size { Fixed, Resizable };
    // `outer` gives the frame's rectangle on the screen for the frame's margins. A Fixed
    // window gets the size of its contents as its minimum and maximum.
    FramePlacement(QWidget& window, Size size, std::function<QRect(QMargins frame)> outer);

    // Places the window now, its frame taken to have these margins.
    void place(QMargins frame);
    // Places the window now with its frame as far as it is known: the window manager's once
    // there, else the margins it was last placed with.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followFrame();

    QWidget& window_;
    Size size_;
    std::function<QRect(QMargins)> outer_;
    QMargins placedWith_;
    bool placed_ = false;
};

} // namespace platform
