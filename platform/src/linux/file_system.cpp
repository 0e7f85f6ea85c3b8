// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"

#include "platform/host_path.h"
#include "platform/regular_file.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>

namespace platform {

namespace {

bool isProgramName(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".exe";
}

// Windows runs a program by its name; here an installed .exe also needs its execute bits,
// which a copy of the media may have lost: one for each read bit the file has.
mode_t installedMode(const std::filesystem::path& target, mode_t mode) {
    return isProgramName(target) ? mode | ((mode & 0444) >> 2) : mode;
}

} // namespace

std::optional<Error> makeDirectory(std::string_view windowsPath) {
    if (::mkdir(hostPath(windowsPath).c_str(), 0777) == 0)
        return std::nullopt;
    if (errno == EEXIST)
        return error(ErrorCode::PathFileAccess);
    return errorFromErrno(errno, ErrorCode::PathNotFound);
}

std::optional<Error> copyFile(std::string_view source, std::string_view destination) {
    // Only a regular file's bytes are a file to install: a folder is refused as a folder, a
    // FIFO, socket or device as a device, and none of them can hold the installer up.
    const RegularFile from(hostPath(source));
    if (int errnum = from.error())
        return errorFromErrno(errnum, ErrorCode::FileNotFound);

    const std::filesystem::path target = hostPath(destination);
    ReplacingFile to(target, installedMode(target, from.permissions()));
    const uint64_t size = *from.size();
    char buffer[64 * 1024];
    for (uint64_t done = 0; done < size && to.error() == 0;) {
        const std::size_t count =
            static_cast<std::size_t>(std::min<uint64_t>(sizeof buffer, size - done));
        if (!from.read(done, buffer, count))
            return error(ErrorCode::DeviceIo);
        to.write(buffer, count);
        done += count;
    }
    if (int errnum = to.commit())
        return errorFromErrno(errnum, ErrorCode::PathNotFound);
    return std::nullopt;
}

} // namespace platform
