// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktop_folder.h"

#include "platform/home_folder.h"
#include "platform/regular_file.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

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

// A real user-dirs.dirs is a few hundred bytes: anything far larger is not one.
constexpr std::size_t kMaxUserDirsBytes = 64 * 1024;

bool isControl(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
}

// The folder a line XDG_DESKTOP_DIR="$HOME/..." or XDG_DESKTOP_DIR="/..." names, the only two
// forms user-dirs.dirs holds; any other line names none, nor does a value with a control
// character (a NUL would cut the path short at every system call).
std::filesystem::path folderNamedBy(std::string_view line) {
    constexpr std::string_view key = "XDG_DESKTOP_DIR=\"";
    if (!line.starts_with(key) || line.size() <= key.size() + 1 || !line.ends_with('"'))
        return {};
    const std::string_view value = line.substr(key.size(), line.size() - key.size() - 1);
    if (std::any_of(value.begin(), value.end(), isControl))
        return {};
    if (value.starts_with("$HOME"))
        return platform::homeFolder().string() + std::string(value.substr(5));
    return value.front() == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

} // namespace

std::filesystem::path desktopFolder() {
    const std::optional<std::vector<uint8_t>> dirs = platform::readRegularFile(
        baseFolder("XDG_CONFIG_HOME", ".config") / "user-dirs.dirs", kMaxUserDirsBytes);
    std::filesystem::path folder;
    if (dirs) {
        const std::string_view text(reinterpret_cast<const char*>(dirs->data()), dirs->size());
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = std::min(text.find('\n', start), text.size());
            if (std::filesystem::path named = folderNamedBy(text.substr(start, end - start));
                !named.empty())
                folder = named;
            start = end + 1;
        }
    }
    return folder.empty() ? platform::homeFolder() / "Desktop" : folder;
}

} // namespace stkit
