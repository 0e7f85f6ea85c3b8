// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regular_file.h"
#include "scratch_home.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A socket file bound at `path`; the descriptor stays open until the test ends.
int bindSocket(const fs::path& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    return fd;
}

} // namespace

// Whatever stands at the path, the reader answers at once, and reads only a regular file.
TEST(RegularFile, OpensAnythingAtOnceAndReadsOnlyARegularFile) {
    ScratchHome scratch;
    writeFile("page", "0123456789");
    fs::create_symlink("page", "link");
    fs::create_directory("folder");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    fs::create_symlink("/dev/zero", "zero");
    const int socket = bindSocket(scratch.cwd() / "socket");
    const struct {
        const char* name;
        int error;
    } cases[] = {{"page", 0},      {"link", 0},         {"folder", EISDIR}, {"fifo", ENODEV},
                 {"zero", ENODEV}, {"missing", ENOENT}, {"socket", ENXIO}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const platform::RegularFile file(c.name);
        EXPECT_EQ(file.error(), c.error);
        EXPECT_EQ(file.size().has_value(), c.error == 0);
        char byte = 0;
        EXPECT_EQ(file.read(0, &byte, 1), c.error == 0);
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    ::close(socket);
}

TEST(RegularFile, ReadsExactlyWhatItIsAskedOrNothing) {
    ScratchHome scratch;
    writeFile("page", "0123456789");
    fs::permissions("page", fs::perms(0640));
    const platform::RegularFile file("page");
    EXPECT_EQ(file.size(), 10u);
    EXPECT_EQ(file.permissions(), 0640u);
    char bytes[4] = {};
    ASSERT_TRUE(file.read(6, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "6789");
    EXPECT_FALSE(file.read(7, bytes, 4)) << "past the end";
    EXPECT_FALSE(file.read(10, bytes, 1));
}

TEST(ReadRegularFile, ReadsAWholeFileUpToItsBound) {
    ScratchHome scratch;
    writeFile("limit", std::string(4096, 'a'));
    writeFile("over", std::string(4097, 'a'));
    writeFile("empty", "");
    writeFile("sparse", "");
    fs::resize_file("sparse", 1ull << 40); // a terabyte that costs no disk
    fs::create_symlink("/dev/zero", "zero");
    EXPECT_EQ(text(*platform::readRegularFile("limit", 4096)), std::string(4096, 'a'));
    EXPECT_EQ(text(*platform::readRegularFile("empty", 4096)), "");
    EXPECT_FALSE(platform::readRegularFile("over", 4096));
    EXPECT_FALSE(platform::readRegularFile("sparse", 4096));
    EXPECT_FALSE(platform::readRegularFile("zero", 4096));
    EXPECT_FALSE(platform::readRegularFile("missing", 4096));
}
