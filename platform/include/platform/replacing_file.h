// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/types.h>

namespace platform {

// Writes a file that replaces `target` only once it is complete: the bytes go to a temporary
// file in the target's folder, which commit() renames over the target. Until then the old
// target stays untouched, and a file that is not committed leaves nothing behind. Temporary
// files of the same target left by a writer that was killed are removed first.
//
// The first failure is kept as an errno value; later writes do nothing.
class ReplacingFile {
public:
    ReplacingFile(const std::filesystem::path& target, mode_t mode);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    void write(const void* data, std::size_t size);

    // Returns 0 once the target holds the new bytes, else the errno of the first failure.
    int commit();

    int error() const { return error_; }

private:
    void fail(int errnum);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    int error_ = 0;
};

} // namespace platform
