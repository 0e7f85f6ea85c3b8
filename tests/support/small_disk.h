// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <sched.h>
#include <string>
#include <sys/mount.h>

// A small tmpfs mounted over a folder, to make a folder read-only or full for root too. The
// mount lives in a mount namespace of this test process alone and is undone at the end.
class SmallDisk {
public:
    // Why this process cannot mount, or nothing when it can. The first call moves the process
    // into a mount namespace of its own.
    static std::string unavailable() {
        static const std::string reason = [] {
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "mounting needs root: " + std::string(std::strerror(errno));
            return std::string();
        }();
        return reason;
    }

    // Returns the error of the mount, 0 once it is in place.
    int mountOver(const std::filesystem::path& folder, const std::string& size) {
        std::filesystem::create_directories(folder);
        if (::mount("tolvenare-test", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            return errno;
        folder_ = folder;
        return 0;
    }
    int remountReadOnly() {
        return ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                   ? 0
                   : errno;
    }
    ~SmallDisk() {
        if (!folder_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }

private:
    std::filesystem::path folder_;
};
