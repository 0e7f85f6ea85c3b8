// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mci32 {

std::optional<std::vector<uint8_t>> readSoundFile(const std::string& path, size_t maxBytes) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer, for ever.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes;
    struct stat info {};
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && size_t(info.st_size) <= maxBytes) {
        // One byte more than the cap tells a file that has grown since fstat.
        std::vector<uint8_t> data(size_t(info.st_size) + 1);
        size_t got = 0;
        ssize_t n = 0;
        while (got < data.size() && (n = ::read(fd, data.data() + got, data.size() - got)) > 0)
            got += size_t(n);
        if (n >= 0 && got <= maxBytes) {
            data.resize(got);
            bytes = std::move(data);
        }
    }
    ::close(fd);
    return bytes;
}

} // namespace mci32
