// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sys/types.h>
#include <vector>

namespace platform {

// The one way this project reads a file that someone else may have put in its place: the
// open never waits (for a FIFO's writer, a device, a terminal), and only a regular file, or a
// link to one, is read. Anything else opens at once and reads nothing, so no file can hold
// a program up or feed it without end.
class RegularFile {
public:
    explicit RegularFile(const std::filesystem::path& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // 0 when a regular file is open; else why not: the open's errno, EISDIR for a folder,
    // ENODEV for a FIFO, socket or device.
    int error() const { return error_; }
    // The size of a regular file as it was opened, nothing for anything else.
    std::optional<uint64_t> size() const;
    // Its permission bits (0 for anything but a regular file).
    mode_t permissions() const { return permissions_; }
    // Exactly `bytes` at `offset`, or false (a read error, or the file ends before).
    bool read(uint64_t offset, void* into, std::size_t bytes) const;

private:
    int fd_ = -1;
    int error_ = 0;
    uint64_t size_ = 0;
    mode_t permissions_ = 0;
};

// The whole content of a regular file of at most `maxBytes`; nothing for a larger one or for
// anything that is not a regular file.
std::optional<std::vector<uint8_t>> readRegularFile(const std::filesystem::path& path,
                                                    std::size_t maxBytes);

} // namespace platform
