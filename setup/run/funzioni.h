#pragma once

#include "platform/errors.h"
#include "stkit/shell_link.h"

#include <optional>

namespace setup {

// The link library's entry point, bound by library name and entry name at its first call.
// (The system directory's entry point, GetSystemDirectoryA, is the platform's own.)
class Funzioni {
public:
    // The error of a library or entry point that cannot be found, or of a shortcut that could
    // not be written; nothing once the shortcut is made.
    std::optional<platform::Error> fCreateShellLink(const char* folder, const char* linkName,
                                                    const char* target, const char* arguments);

private:
    decltype(&::fCreateShellLink) createShellLink_ = nullptr;
};

} // namespace setup
