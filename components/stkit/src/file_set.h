// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/replacing_file.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace stkit {

// Files written together or not at all. Each goes to a temporary file beside its target
// (platform::ReplacingFile), and only commit() puts them in place, in the order they were
// added. Unless every one is in place, the set takes back what it wrote: the temporary
// files, the targets it created that were not there before, and the folders it made.
class FileSet {
public:
    FileSet() = default;
    FileSet(const FileSet&) = delete;
    FileSet& operator=(const FileSet&) = delete;
    ~FileSet();

    // Adds a file of `bytes` at `target`, making the folders above it where missing. Returns
    // 0, or the errno of the failure.
    int add(const std::filesystem::path& target, std::string_view bytes, mode_t mode);

    // Puts every file in place. Returns 0, or the errno of the first failure.
    int commit();

private:
    int makeFolders(const std::filesystem::path& folder);

    struct File {
        std::filesystem::path target;
        bool existed;
        std::unique_ptr<platform::ReplacingFile> writer;
    };
    std::vector<File> files_;
    std::size_t inPlace_ = 0;
    std::vector<std::filesystem::path> madeFolders_;
    bool committed_ = false;
};

} // namespace stkit
