// SPDX-License-Identifier: GPL-3.0-or-later
#include "file_set.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace stkit {

namespace {

// Anything at all under that name, a dangling link included.
bool isThere(const std::filesystem::path& path) {
    struct stat status;
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

FileSet::~FileSet() {
    if (committed_)
        return;
    for (std::size_t i = 0; i < inPlace_; ++i)
        if (!files_[i].existed)
            ::unlink(files_[i].target.c_str());
    files_.clear(); // the writers remove their temporary files
    for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
        ::rmdir(folder->c_str());
}

int FileSet::makeFolders(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> missing;
    for (std::filesystem::path above = folder; !isThere(above) && above != above.parent_path();
         above = above.parent_path())
        missing.push_back(above);
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (::mkdir(made->c_str(), 0777) != 0)
            return errno;
        madeFolders_.push_back(*made);
    }
    return 0;
}

int FileSet::add(const std::filesystem::path& target, std::string_view bytes, mode_t mode) {
    if (int errnum = makeFolders(target.parent_path()))
        return errnum;
    const bool existed = isThere(target);
    auto writer = std::make_unique<platform::ReplacingFile>(target, mode);
    writer->write(bytes.data(), bytes.size());
    files_.push_back({target, existed, std::move(writer)});
    return files_.back().writer->error();
}

int FileSet::commit() {
    for (; inPlace_ < files_.size(); ++inPlace_)
        if (int errnum = files_[inPlace_].writer->commit())
            return errnum;
    committed_ = true;
    return 0;
}

} // namespace stkit
