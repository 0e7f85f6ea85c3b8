// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace platform {

// Ends the process at once with exit status `status` (0 for every normal end; the installer's
// end after its general error box is 1, so that scripts can tell a failed install). Nothing
// after the call runs: no destructor, no handler, no event. The audio device and windows are
// released by the process end.
[[noreturn]] void endProgram(int status = 0);

} // namespace platform
