// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module.h"
#include "platform/system_directory.h"
#include "scratch_home.h"
#include "small_disk.h"
#include "stkit/shell_link.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The built library, bound by name the way the installer binds it.
class ShellLink : public ::testing::Test {
protected:
    void SetUp() override {
        platform::createSystemDirectory();
        fs::copy_file(STKIT_MODULE, platform::systemDirectory() / "vb5stkit.dll");
        auto module = platform::Module::load("vb5stkit.dll");
        ASSERT_TRUE(module);
        create_ = reinterpret_cast<decltype(&fCreateShellLink)>(module->symbol("fCreateShellLink"));
        ASSERT_NE(create_, nullptr);
    }
    int32_t createLink(const char* folder = "..\\..\\Desktop", const char* name = "Tolvenare",
                       const char* arguments = "") {
        return create_(folder, name, "c:\\solitari\\tolvenare.exe", arguments);
    }
    static std::vector<fs::path> filesUnder(const fs::path& dir) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    ScratchHome scratch_;
    decltype(&fCreateShellLink) create_ = nullptr;
};

// The result of `call` run in a child process, or nothing when it has not returned within
// `limit` (the child is then killed), so that a call that hangs fails the test instead.
std::optional<int> resultWithin(std::chrono::milliseconds limit, const std::function<int()>& call) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(call());
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt;
}

} // namespace

TEST_F(ShellLink, WritesAnExecutableLauncherOnTheDesktop) {
    const fs::path launcher = scratch_.home() / "Desktop" / "Tolvenare.desktop";
    writeFile(scratch_.home() / "Tolvenare.desktop", "not on the desktop");
    fs::create_directory(scratch_.home() / "Desktop");
    writeFile(launcher, "old launcher");

    EXPECT_EQ(createLink(), 1);
    const std::string solitari = (scratch_.home() / "solitari").string();
    EXPECT_EQ(readFile(launcher), "[Desktop Entry]\nType=Application\nName=Tolvenare\n"
                                  "Comment=Solitario con le 40 carte del mazzo italiano\n"
                                  "Icon=tolvenare\nExec=\"" +
                                      solitari + "/tolvenare.exe\"\nPath=" + solitari +
                                      "\nStartupWMClass=tolvenare.exe\n");
    EXPECT_NE(fs::status(launcher).permissions() & fs::perms::owner_exec, fs::perms::none);
    EXPECT_EQ(filesUnder(scratch_.home() / "Desktop"), std::vector<fs::path>{launcher});
}

// The game's icon at 32 x 32 and its larger renditions, each a PNG of its size, in the user's
// icon theme.
TEST_F(ShellLink, WritesTheGamesIconIntoTheUsersIconTheme) {
    auto expectIconIn = [](const fs::path& dataHome) {
        for (int size : {32, 48, 64, 128, 256}) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            const std::string png =
                readFile(dataHome / "icons" / "hicolor" / folder / "apps" / "tolvenare.png");
            ASSERT_GT(png.size(), 24u) << folder;
            EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
            const std::string side = {0, 0, char(size >> 8), char(size & 0xff)};
            EXPECT_EQ(png.substr(12, 12), "IHDR" + side + side) << folder;
        }
    };
    EXPECT_EQ(createLink(), 1);
    expectIconIn(scratch_.home() / ".local" / "share");

    ::setenv("XDG_DATA_HOME", (scratch_.home() / "data").c_str(), 1);
    EXPECT_EQ(createLink(), 1);
    expectIconIn(scratch_.home() / "data");
}

TEST_F(ShellLink, DesktopFolderComesFromUserDirsAndIsCreated) {
    fs::create_directories(scratch_.home() / ".config");
    writeFile(scratch_.home() / ".config" / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\n"
              "XDG_DOWNLOAD_DIR=\"$HOME/Scaricati\"\n"
              "XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n");
    EXPECT_EQ(createLink(), 1);
    EXPECT_TRUE(fs::is_regular_file(scratch_.home() / "Scrivania" / "Tolvenare.desktop"));
    EXPECT_FALSE(fs::exists(scratch_.home() / "Desktop"));
}

// A user-dirs.dirs that is not a small text file names no desktop: the launcher goes to
// ~/Desktop at once, whatever stands in the file's place.
TEST_F(ShellLink, AHostileUserDirsLeavesTheLauncherOnTheDefaultDesktop) {
    const std::string desktopLine = "XDG_DESKTOP_DIR=\"$HOME/Scrivania\"\n";
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a FIFO", [](const fs::path& dirs) { ASSERT_EQ(::mkfifo(dirs.c_str(), 0600), 0); }},
        {"a device", [](const fs::path& dirs) { fs::create_symlink("/dev/zero", dirs); }},
        {"a huge file",
         [&](const fs::path& dirs) {
             writeFile(dirs, desktopLine);
             fs::resize_file(dirs, 64 << 20); // sparse: costs no disk
         }},
        {"a NUL in the folder's name",
         [](const fs::path& dirs) {
             writeFile(dirs, std::string("XDG_DESKTOP_DIR=\"$HOME/Scri\0vania\"\n", 35));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = scratch_.home() / c.what;
        fs::create_directories(home / ".config");
        ::setenv("HOME", home.c_str(), 1);
        c.make(home / ".config" / "user-dirs.dirs");

        EXPECT_EQ(resultWithin(std::chrono::seconds(5), [&] { return int(createLink()); }), 1);
        EXPECT_TRUE(fs::is_regular_file(home / "Desktop" / "Tolvenare.desktop"));
        std::vector<fs::path> entries(fs::directory_iterator(home), {});
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries,
                  (std::vector<fs::path>{home / ".config", home / ".local", home / "Desktop"}));
    }
}

TEST_F(ShellLink, RefusedShortcutsWriteNothing) {
    const struct {
        const char* folder;
        const char* name;
        const char* arguments;
    } cases[] = {
        {"..\\..\\Programs", "Tolvenare", ""},
        {"c:\\", "Tolvenare", ""},
        {"..\\..\\Desktop", "..\\..\\..\\.config\\autostart\\x", ""},
        {"..\\..\\Desktop", "../x", ""},
        {"..\\..\\Desktop", "", ""},
        {"..\\..\\Desktop", "Tolvenare", "--help"},
    };
    for (const auto& c : cases) {
        errno = 0;
        EXPECT_EQ(createLink(c.folder, c.name, c.arguments), 0) << c.folder << " " << c.name;
        EXPECT_EQ(errno, EINVAL);
    }
    std::vector<fs::path> entries(fs::directory_iterator(scratch_.home()), {});
    EXPECT_EQ(entries, std::vector<fs::path>{scratch_.home() / ".local"});
}

TEST_F(ShellLink, AHomeFolderNotInUtf8IsRefusedAndWritesNoLauncher) {
    const fs::path home = scratch_.home() / "anna\xe8";
    fs::create_directory(home);
    ::setenv("HOME", home.c_str(), 1);
    errno = 0;
    EXPECT_EQ(createLink(), 0);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_TRUE(fs::is_empty(home));
}

// Every file and folder under `dir`, with the content of each file.
std::map<fs::path, std::string> treeOf(const fs::path& dir) {
    std::map<fs::path, std::string> tree;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        tree[fs::relative(entry.path(), dir)] =
            entry.is_regular_file() ? readFile(entry.path()) : std::string("(folder)");
    return tree;
}

// A home of its own for one case of a test, made the current HOME.
fs::path caseHome(const fs::path& scratchHome, const char* what) {
    const fs::path home = scratchHome / what;
    fs::create_directories(home);
    ::setenv("HOME", home.c_str(), 1);
    return home;
}

// A launcher that cannot be written takes back the icon and the folders written for it: the
// home is as it was before, the icon of an earlier install included.
TEST_F(ShellLink, AFailedLauncherLeavesTheHomeAsItWas) {
    const struct {
        const char* what;
        std::function<void(const fs::path& home)> make;
    } cases[] = {
        {"a file in the desktop's place",
         [](const fs::path& home) { writeFile(home / "Desktop", "not a folder"); }},
        {"an earlier install's icon, and a file in the desktop's place",
         [](const fs::path& home) {
             const fs::path apps = home / ".local/share/icons/hicolor/32x32/apps";
             fs::create_directories(apps);
             writeFile(apps / "tolvenare.png", "the earlier icon");
             writeFile(home / "Desktop", "not a folder");
         }},
        {"a file in the place of one size's icon folder",
         [](const fs::path& home) {
             fs::create_directories(home / ".local/share/icons/hicolor");
             writeFile(home / ".local/share/icons/hicolor/64x64", "not a folder");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = caseHome(scratch_.home(), c.what);
        c.make(home);
        const std::map<fs::path, std::string> before = treeOf(home);
        errno = 0;
        EXPECT_EQ(createLink(), 0);
        EXPECT_NE(errno, 0);
        EXPECT_EQ(treeOf(home), before);
    }
}

TEST_F(ShellLink, ALauncherOnAReadOnlyOrFullDesktopLeavesTheHomeAsItWas) {
    if (std::string reason = SmallDisk::unavailable(); !reason.empty())
        GTEST_SKIP() << reason;
    const struct {
        const char* what;
        bool full;
        int errnum;
    } cases[] = {{"read-only", false, EROFS}, {"full", true, ENOSPC}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path home = caseHome(scratch_.home(), c.what);
        SmallDisk disk;
        ASSERT_EQ(disk.mountOver(home / "Desktop", "64k"), 0);
        if (c.full) {
            std::ofstream filler(home / "Desktop" / "filler", std::ios::binary);
            const std::string block(4096, 'x');
            while (filler.write(block.data(), block.size()) && filler.flush()) {
            }
        } else {
            ASSERT_EQ(disk.remountReadOnly(), 0);
        }
        const std::map<fs::path, std::string> before = treeOf(home);
        errno = 0;
        EXPECT_EQ(createLink(), 0);
        EXPECT_EQ(errno, c.errnum);
        EXPECT_EQ(treeOf(home), before);
    }
}

TEST_F(ShellLink, ABlockedDesktopIsReportedThroughErrno) {
    writeFile(scratch_.home() / "Desktop", "a file where the folder should be");
    errno = 0;
    EXPECT_EQ(createLink(), 0);
    EXPECT_NE(errno, 0);
    EXPECT_EQ(readFile(scratch_.home() / "Desktop"), "a file where the folder should be");
}
