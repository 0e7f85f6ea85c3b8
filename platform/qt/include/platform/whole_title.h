// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;

namespace platform {

// Widens a message box so that the window manager can draw its whole title, however short
// its text: a box only as wide as its text gets its title cut. The title is measured in the
// bold face window managers use, plus room for the frame's icon and buttons; the box never
// gets narrower than its layout made it.
void widenForWholeTitle(QMessageBox& box);

} // namespace platform
