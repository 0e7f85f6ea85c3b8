// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/home_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace platform {

std::filesystem::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    // getpwuid gives null for a user without an entry, and its result lives in static storage, so
    // the folder is copied out immediately.
    if (const passwd* entry = ::getpwuid(::getuid());
        entry && entry->pw_dir && *entry->pw_dir == '/')
        return entry->pw_dir;
    return "/";
}

} // namespace platform
