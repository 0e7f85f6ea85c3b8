// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_folder.h"

#include "platform/home_folder.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace stkit {

// Finds the user's desktop folder from the XDG settings. desktopFolder reads user-dirs.dirs in the
// configuration folder that baseFolder gives, and passes each line to folderNamedBy; a missing
// file or no usable line leaves "Desktop" in the home folder. A variable that is unset, empty or
// relative counts for nothing.
std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& inHome) {
    const char* folder = std::getenv(variable);
    if (folder && *folder == '/')
        return folder;
    return platform::homeFolder() / inHome;
}

namespace {

// The folder a line XDG_DESKTOP_DIR="$HOME/..." or XDG_DESKTOP_DIR="/..." names, the only two
// forms user-dirs.dirs holds; any other line names none.
std::filesystem::path folderNamedBy(const std::string& line) {
    const std::string key = "XDG_DESKTOP_DIR=\"";
    // At least one character must stand between the quotes, so value.front() below is never called
    // on an empty string.
    if (line.rfind(key, 0) != 0 || line.size() <= key.size() + 1 || line.back() != '"')
        return {};
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0)
        return platform::homeFolder().string() + value.substr(5);
    return value.front() == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path desktopFolder() {
    std::ifstream dirs(baseFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs");
    std::filesystem::path folder;
    // The last line that names a folder wins.
    for (std::string line; std::getline(dirs, line);)
        if (std::filesystem::path named = folderNamedBy(line); !named.empty())
            folder = named;
    return folder.empty() ? platform::homeFolder() / "Desktop" : folder;
}

} // namespace stkit
