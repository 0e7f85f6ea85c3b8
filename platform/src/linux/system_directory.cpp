#include "platform/system_directory.h"

#include <cstdlib>
#include <system_error>

namespace platform {

std::filesystem::path systemDirectory() {
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = std::filesystem::path(home ? home : "/") / ".local" / "lib";
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

} // namespace platform
