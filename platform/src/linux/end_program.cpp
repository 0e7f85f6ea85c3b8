// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/end_program.h"

#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

void endProgram(int status) {
#ifdef __SANITIZE_ADDRESS__
    // _exit skips the leak check LeakSanitizer runs at a normal exit: run it here, so that the
    // sanitizer build reports what the program leaked (and fails with LeakSanitizer's status).
    __lsan_do_leak_check();
#endif
    _exit(status);
}

} // namespace platform
