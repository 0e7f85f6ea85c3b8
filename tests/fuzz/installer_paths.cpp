// SPDX-License-Identifier: GPL-3.0-or-later
// What the installer derives from the user's environment: the home folder from HOME, a drive
// c: path below it, and the desktop folder from user-dirs.dirs, which may be a file, missing,
// a FIFO or a device. Each stays an absolute path, and a drive c: path stays below the home.
//
// The input: a first byte choosing what user-dirs.dirs is (a file, none, a FIFO, /dev/zero),
// then HOME's value, a line feed, the Windows path after "c:\", a line feed, and the file's
// content.

#include "desktop_folder.h"
#include "platform/home_folder.h"
#include "platform/host_path.h"
#include "scratch_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace {

std::string_view field(std::string_view& rest) {
    const size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view value = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return value;
}

bool below(const std::filesystem::path& path, const std::filesystem::path& root) {
    return path.string().starts_with(root.string());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const int kind = data[0] % 4;
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string home(field(rest));
    const std::string windowsPath = "c:\\" + std::string(field(rest));

    const std::filesystem::path config = fuzz::scratchFolder() / "config";
    std::filesystem::create_directories(config);
    const std::filesystem::path dirs = config / "user-dirs.dirs";
    std::filesystem::remove(dirs);
    if (kind == 0)
        fuzz::writeScratch("config/user-dirs.dirs", reinterpret_cast<const uint8_t*>(rest.data()),
                           rest.size());
    else if (kind == 2)
        ::mkfifo(dirs.c_str(), 0600);
    else if (kind == 3)
        std::filesystem::create_symlink("/dev/zero", dirs);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);

    const std::filesystem::path homeFolder = platform::homeFolder();
    if (!homeFolder.is_absolute() || !below(platform::hostPath(windowsPath), homeFolder) ||
        !stkit::desktopFolder().is_absolute())
        std::abort();
    return 0;
}
