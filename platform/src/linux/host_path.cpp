// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/host_path.h"

#include "platform/home_folder.h"
#include "platform/system_directory.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

bool startsWithDriveC(std::string_view path) {
    return path.size() >= 2 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':';
}

// `text` begins with the host path `root`, followed by a separator or by nothing.
bool startsWithHostPath(std::string_view text, const std::string& root) {
    return text.starts_with(root) &&
           (text.size() == root.size() || text[root.size()] == '\\' || text[root.size()] == '/');
}

std::string withSeparators(std::string_view windowsPath) {
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

// A Windows text taken below `root`, even when it begins with a separator.
std::filesystem::path below(const std::filesystem::path& root, std::string_view windowsPath) {
    const std::filesystem::path rest =
        std::filesystem::path(withSeparators(windowsPath)).relative_path();
    return rest.empty() ? root : root / rest;
}

} // namespace

std::filesystem::path hostPath(std::string_view windowsPath) {
    if (startsWithDriveC(windowsPath))
        return below(homeFolder(), windowsPath.substr(2));
    const std::filesystem::path system = systemDirectory();
    if (startsWithHostPath(windowsPath, system.string()))
        return below(system, windowsPath.substr(system.string().size()));
    return withSeparators(windowsPath);
}

} // namespace platform
