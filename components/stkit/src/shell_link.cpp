// SPDX-License-Identifier: GPL-3.0-or-later
#include "stkit/shell_link.h"

#include "desktop_entry.h"
#include "desktop_folder.h"
#include "file_set.h"
#include "launcher_icon.h"
#include "platform/host_path.h"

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

// Writes the launcher and the icon it names together: a launcher that cannot be written leaves
// no icon behind, nor any folder made for them. Returns 0, or the errno of the failure.
int writeLauncher(const std::string& name, const std::string& entry) {
    stkit::FileSet files;
    for (const stkit::IconFile& icon : stkit::launcherIconFiles())
        if (int errnum = files.add(icon.path, icon.png, 0644))
            return errnum;
    if (int errnum = files.add(stkit::desktopFolder() / (name + ".desktop"), entry, 0755))
        return errnum;
    return files.commit();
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
    if (int errnum = writeLauncher(linkName, *entry))
        return failWith(errnum);
    return 1;
}
