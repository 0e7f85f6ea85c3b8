// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/replacing_file.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <string>
#include <unistd.h>

namespace platform {

namespace {

// Temporary files of a target are named ".NAME.tmpPID-N", PID being the writer's process.
std::string temporaryStem(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp";
}

// The writer of a temporary file called `name` when it has the target's pattern.
std::optional<pid_t> writerOf(const std::string& name, const std::string& stem) {
    if (!name.starts_with(stem))
        return std::nullopt;
    pid_t pid = 0;
    unsigned attempt = 0;
    const char* end = name.data() + name.size();
    auto [afterPid, pidError] = std::from_chars(name.data() + stem.size(), end, pid);
    if (pidError != std::errc() || afterPid == end || *afterPid != '-')
        return std::nullopt;
    auto [afterAttempt, attemptError] = std::from_chars(afterPid + 1, end, attempt);
    if (attemptError != std::errc() || afterAttempt != end || pid <= 0)
        return std::nullopt;
    return pid;
}

// A writer killed during its copy leaves its temporary file behind: the next writer of the
// same target removes those whose process no longer runs.
void removeStaleTemporaries(const std::filesystem::path& target) {
    const std::string stem = temporaryStem(target);
    std::error_code error;
    for (std::filesystem::directory_iterator entry(target.parent_path(), error), end;
         !error && entry != end; entry.increment(error)) {
        const std::optional<pid_t> writer = writerOf(entry->path().filename().string(), stem);
        if (writer && ::kill(*writer, 0) != 0 && errno == ESRCH)
            ::unlink(entry->path().c_str());
    }
}

// Opens a new file beside the target under a name no other writer is using.
int openTemporary(const std::filesystem::path& target, mode_t mode, std::filesystem::path& name) {
    const std::string stem = temporaryStem(target) + std::to_string(getpid());
    for (int attempt = 0;; ++attempt) {
        name = target.parent_path() / (stem + "-" + std::to_string(attempt));
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
}

} // namespace

ReplacingFile::ReplacingFile(const std::filesystem::path& target, mode_t mode) : target_(target) {
    removeStaleTemporaries(target_);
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
