#include "platform/replacing_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// Opens a new file beside the target under a name no other writer is using.
int openTemporary(const std::filesystem::path& target, mode_t mode, std::filesystem::path& name) {
    const std::string stem = "." + target.filename().string() + ".tmp" + std::to_string(getpid());
    for (int attempt = 0;; ++attempt) {
        name = target.parent_path() / (stem + "-" + std::to_string(attempt));
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

} // namespace

ReplacingFile::ReplacingFile(const std::filesystem::path& target, mode_t mode) : target_(target) {
    fd_ = openTemporary(target_, mode, temporary_);
    if (fd_ < 0) {
        fail(errno);
        temporary_.clear();
    }
}

ReplacingFile::~ReplacingFile() {
    if (fd_ >= 0)
        ::close(fd_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

void ReplacingFile::fail(int errnum) {
    if (error_ == 0)
        error_ = errnum;
}

void ReplacingFile::write(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (error_ == 0 && size > 0) {
        ssize_t written = ::write(fd_, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0) {
            fail(errno);
            return;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

int ReplacingFile::commit() {
    if (error_ == 0 && ::fsync(fd_) != 0)
        fail(errno);
    if (fd_ >= 0 && ::close(fd_) != 0)
        fail(errno);
    fd_ = -1;
    if (error_ == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno);
    if (error_ == 0)
        temporary_.clear();
    return error_;
}

} // namespace platform
