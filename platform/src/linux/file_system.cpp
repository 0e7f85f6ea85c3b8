// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_system.h"

#include "platform/host_path.h"
#include "platform/replacing_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Closes the source file however the copy ends. Opening never waits: a FIFO or a device with
// nothing behind it would hold the installer at its countdown for ever.
struct SourceFile {
    explicit SourceFile(const std::filesystem::path& path)
        : fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)) {}
    ~SourceFile() {
        if (fd >= 0)
            ::close(fd);
    }
    int fd;
};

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
    SourceFile from(hostPath(source));
    struct stat status;
    if (from.fd < 0 || ::fstat(from.fd, &status) != 0)
        return errorFromErrno(errno, ErrorCode::FileNotFound);
    if (S_ISDIR(status.st_mode))
        return error(ErrorCode::PermissionDenied);
    // Only a regular file's bytes are a file to install: a FIFO, socket or device is not.
    if (!S_ISREG(status.st_mode))
        return error(ErrorCode::DeviceIo);

    const std::filesystem::path target = hostPath(destination);
    ReplacingFile to(target, installedMode(target, status.st_mode & 0777));
    char buffer[64 * 1024];
    while (to.error() == 0) {
        ssize_t count = ::read(from.fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errorFromErrno(errno, ErrorCode::FileNotFound);
        if (count == 0)
            break;
        to.write(buffer, static_cast<std::size_t>(count));
    }
    if (int errnum = to.commit())
        return errorFromErrno(errnum, ErrorCode::PathNotFound);
    return std::nullopt;
}

} // namespace platform
