// SPDX-License-Identifier: GPL-3.0-or-later
#include "regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mci32 {

RegularFile::RegularFile(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)) {}

RegularFile::~RegularFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<uint64_t> RegularFile::size() const {
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return uint64_t(st.st_size);
}

bool RegularFile::read(uint64_t offset, void* into, size_t bytes) const {
    auto* out = static_cast<unsigned char*>(into);
    while (bytes > 0) {
        ssize_t got = ::pread(fd_, out, bytes, off_t(offset));
        if (got <= 0)
            return false;
        out += got;
        offset += uint64_t(got);
        bytes -= size_t(got);
    }
    return true;
}

} // namespace mci32
