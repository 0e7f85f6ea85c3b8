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
    // Returns why the mount is not permitted here, or nothing once it is in place.
    std::string mountOver(const std::filesystem::path& folder, const std::string& size) {
        static const bool ownNamespace =
            ::unshare(CLONE_NEWNS) == 0 &&
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        if (!ownNamespace)
            return "no mount namespace of its own for this test (needs root): " + why();
        std::filesystem::create_directories(folder);
        if (::mount("tolvenare-test", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0)
            return "tmpfs mount not permitted: " + why();
        folder_ = folder;
        return {};
    }
    void remountReadOnly() {
        ::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr);
    }
    ~SmallDisk() {
        if (!folder_.empty())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }

  private:
    static std::string why() { return std::strerror(errno); }
    std::filesystem::path folder_;
};
