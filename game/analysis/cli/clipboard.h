// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace tolvenare::analysis {

// The text on the desktop's clipboard (X11 or Wayland). When there is none to read (no display,
// one that cannot be opened, or one that does not answer within a few seconds) `fail` is called
// with the reason, in Italian, also from a signal handler: it must end the program, since the
// toolkit gives no way back from a display it cannot open, and may use only what a signal
// handler may.
std::string clipboardText(void (*fail)(const char* why));

} // namespace tolvenare::analysis
