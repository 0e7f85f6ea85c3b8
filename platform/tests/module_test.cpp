// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module.h"
#include "platform/system_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs each test in a throw-away home folder and current directory.
class ModuleSearch : public ::testing::Test {
protected:
    void SetUp() override {
        oldCwd_ = fs::current_path();
        oldHome_ = std::getenv("HOME");
        root_ =
            fs::temp_directory_path() /
            ("module-search-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "home");
        fs::create_directories(root_ / "cwd");
        setenv("HOME", (root_ / "home").c_str(), 1);
        fs::current_path(root_ / "cwd");
    }
    // The folder the installer creates; the search itself creates nothing.
    static fs::path installedSystemDirectory() {
        fs::create_directories(platform::systemDirectory());
        return platform::systemDirectory();
    }
    void TearDown() override {
        fs::current_path(oldCwd_);
        if (oldHome_)
            setenv("HOME", oldHome_.value().c_str(), 1);
        fs::remove_all(root_);
    }
    static void plant(const fs::path& dir, const std::string& name) {
        fs::copy_file(PROBE_SYSTEM, dir / name, fs::copy_options::overwrite_existing);
    }
    fs::path root_;
    fs::path oldCwd_;
    std::optional<std::string> oldHome_;
};

std::string origin(const platform::Module& module) {
    auto probe = reinterpret_cast<const char* (*)()>(module.symbol("probeOrigin"));
    return probe ? probe() : "";
}

} // namespace

TEST_F(ModuleSearch, SearchingAnEmptyHomeCreatesNothingThere) {
    EXPECT_EQ(platform::systemDirectory(), root_ / "home" / ".local" / "lib");
    EXPECT_FALSE(platform::Module::load("probe.ocx").has_value());
    EXPECT_TRUE(fs::is_empty(root_ / "home"));
}

TEST_F(ModuleSearch, CurrentDirectoryIsNeverSearched) {
    plant(fs::current_path(), "probe.ocx");
    EXPECT_FALSE(platform::Module::load("probe.ocx").has_value());
}

TEST_F(ModuleSearch, FoundInSystemDirectory) {
    plant(installedSystemDirectory(), "probe.ocx");
    auto module = platform::Module::load("probe.ocx");
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(module->path(), platform::systemDirectory() / "probe.ocx");
    EXPECT_EQ(origin(*module), "system");
    EXPECT_EQ(module->symbol("noSuchSymbol"), nullptr);
}

TEST_F(ModuleSearch, ProgramFolderComesBeforeSystemDirectory) {
    // The test program's own folder holds a copy built to answer "program".
    plant(installedSystemDirectory(), "platform_probe_program.so");
    auto module = platform::Module::load("platform_probe_program.so");
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(module->path().parent_path(), platform::programDirectory());
    EXPECT_EQ(origin(*module), "program");
}

TEST_F(ModuleSearch, UnloadableFileIsNoModule) {
    std::FILE* f = std::fopen((installedSystemDirectory() / "broken.ocx").c_str(), "w");
    std::fputs("not a module", f);
    std::fclose(f);
    EXPECT_FALSE(platform::Module::load("broken.ocx").has_value());
}
