// SPDX-License-Identifier: GPL-3.0-or-later
#include "stkit/shell_link.h"

#include "desktop_entry.h"
#include "desktop_folder.h"
#include "launcher_icon.h"
#include "platform/host_path.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string>
#include <system_error>

namespace {

// The setup kit names folders from the start menu's Programs folder, two levels below the
// user's profile; the profile's Desktop is the user's desktop.
bool namesTheDesktop(std::string folder) {
    std::replace(folder.begin(), folder.end(), '\\', '/');
    std::transform(folder.begin(), folder.end(), folder.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return folder == "../../desktop";
}

bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

int32_t failWith(int errnum) {
    errno = errnum;
    return 0;
}

} // namespace

extern "C" int32_t fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                    const char* arguments) {
    if (!namesTheDesktop(folder) || !isPlainFileName(linkName) || *target == '\0' ||
        *arguments != '\0')
        return failWith(EINVAL);
    std::error_code error;
    const std::filesystem::path program =
        std::filesystem::absolute(platform::hostPath(target), error);
    std::optional<std::string> entry = stkit::desktopEntry(linkName, stkit::kIconName, program);
    if (error || !entry)
        return failWith(EINVAL);
    if (int errnum = stkit::writeLauncherIcon())
        return failWith(errnum);

    const std::filesystem::path desktop = stkit::desktopFolder();
    std::filesystem::create_directories(desktop, error);
    if (error)
        return failWith(error.value());
    platform::ReplacingFile launcher(desktop / (std::string(linkName) + ".desktop"), 0755);
    launcher.write(entry->data(), entry->size());
    if (int errnum = launcher.commit())
        return failWith(errnum);
    return 1;
}
