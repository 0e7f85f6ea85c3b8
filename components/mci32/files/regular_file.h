// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace mci32 {

// A file opened for reading without ever blocking on it: a FIFO or a device opens at once and
// then reports no regular size, so nothing waits on it or reads it without end.
class RegularFile {
public:
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The size of a regular file, nothing for anything else.
    std::optional<uint64_t> size() const;
    // Exactly `bytes` at `offset`, or false.
    bool read(uint64_t offset, void* into, size_t bytes) const;

private:
    int fd_;
};

} // namespace mci32
