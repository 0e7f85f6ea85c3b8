// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace platform {

// Tells an X11 window manager, through the window's Motif hints, that `window` has a fixed
// border: no resize handles and no maximize button, and a minimize and close button only as
// its window flags ask. Qt's own Motif hints always allow resizing. Call it once the native
// window exists and after any change of the flags; without X11 it does nothing.
void askForFixedBorder(QWidget& window);

} // namespace platform
