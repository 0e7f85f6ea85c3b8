// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFile::RegularFile(const std::filesystem::path& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {
    struct stat status {};
    if (fd_ < 0 || ::fstat(fd_, &status) != 0)
        error_ = errno;
    else if (S_ISDIR(status.st_mode))
        error_ = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error_ = ENODEV;
    else {
        size_ = static_cast<uint64_t>(status.st_size);
        permissions_ = status.st_mode & 0777;
    }
}

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<uint64_t> RegularFile::size() const {
    if (error_ != 0)
        return std::nullopt;
    return size_;
}

bool RegularFile::read(uint64_t offset, void* into, std::size_t bytes) const {
    if (error_ != 0)
        return false;
    auto* out = static_cast<unsigned char*>(into);
    while (bytes > 0) {
        const ssize_t got = ::pread(fd_, out, bytes, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        out += got;
        offset += static_cast<uint64_t>(got);
        bytes -= static_cast<std::size_t>(got);
    }
    return true;
}

std::optional<std::vector<uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                    std::size_t maxBytes) {
    const RegularFile file(path);
    const std::optional<uint64_t> size = file.size();
    if (!size || *size > maxBytes)
        return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<std::size_t>(*size));
    if (!file.read(0, bytes.data(), bytes.size()))
        return std::nullopt;
    return bytes;
}

} // namespace platform
