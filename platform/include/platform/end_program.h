#pragma once

namespace platform {

// Ends the process at once with exit code 0. Nothing after the call runs: no destructor,
// no handler, no event. The audio device and windows are released by the process end.
[[noreturn]] void endProgram();

} // namespace platform
