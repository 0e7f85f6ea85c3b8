// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a sound file: a regular file within its cap, and nothing else, without blocking.
#include "sound_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace mci32 {
namespace {

// Each test creates its files in a temporary directory of its own, removed with the fixture, and
// passes their paths to readSoundFile with a cap in bytes. A result that tests true means the file
// was read, and one that tests false means it was refused.
class SoundFile : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    std::string write(const char* name, size_t bytes) {
        // The stream is a temporary, so the file is flushed and closed before its path is
        // returned.
        std::ofstream(path(name), std::ios::binary) << std::string(bytes, 'x');
        return path(name);
    }
    QTemporaryDir dir;
};

TEST_F(SoundFile, ARegularFileWithinItsCapIsReadWhole) {
    auto bytes = readSoundFile(write("tune.mid", 1000), 1000);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 1000u);
    // An empty file is still a success, distinct from a refusal.
    EXPECT_TRUE(readSoundFile(write("empty.wav", 0), 10));
}

TEST_F(SoundFile, AnythingElseIsRefusedAtOnce) {
    // A plain blocking open of a FIFO for reading waits for a writer, which would hang the test
    // here.
    ASSERT_EQ(mkfifo(path("fifo.mid").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", path("zero.wav").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", path("random.mid").c_str()), 0);
    ASSERT_EQ(symlink(write("big.wav", 2000).c_str(), path("link.wav").c_str()), 0);
    const struct {
        const char* what;
        std::string path;
    } cases[] = {
        {"a FIFO with no writer", path("fifo.mid")},
        {"a link to /dev/zero", path("zero.wav")},
        {"a link to /dev/urandom", path("random.mid")},
        {"a file over the cap", path("big.wav")},
        {"a link to a file over the cap", path("link.wav")},
        {"a folder", path("")},
        {"a missing file", path("missing.wav")},
        {"/dev/null", "/dev/null"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(readSoundFile(c.path, 1000)) << c.what;
}

} // namespace
} // namespace mci32
