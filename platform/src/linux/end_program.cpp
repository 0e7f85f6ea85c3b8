#include "platform/end_program.h"

#include <unistd.h>

namespace platform {

void endProgram(int status) {
    _exit(status);
}

} // namespace platform
