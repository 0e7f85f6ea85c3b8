#include "platform/end_program.h"

#include <unistd.h>

namespace platform {

void endProgram() {
    _exit(0);
}

} // namespace platform
