#include "platform/host_path.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

bool startsWithDriveC(std::string_view path) {
    return path.size() >= 2 && (path[0] == 'c' || path[0] == 'C') && path[1] == ':';
}

} // namespace

std::filesystem::path hostPath(std::string_view windowsPath) {
    std::string path(windowsPath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (!startsWithDriveC(path))
        return path;
    const char* home = std::getenv("HOME");
    std::filesystem::path root(home && *home ? home : "/");
    std::filesystem::path rest = std::filesystem::path(path.substr(2)).relative_path();
    return rest.empty() ? root : root / rest;
}

} // namespace platform
