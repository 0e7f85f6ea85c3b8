// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

inline void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A throw-away home folder ($HOME) and current directory for one test, removed afterwards.
// XDG_CONFIG_HOME and XDG_DATA_HOME are unset so that the user's folders are looked up in the
// scratch home.
class ScratchHome {
public:
    ScratchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "scratch-XXXXXX").string();
        root_ = ::mkdtemp(pattern.data());
        std::filesystem::create_directories(home());
        std::filesystem::create_directories(cwd());
        oldCwd_ = std::filesystem::current_path();
        oldHome_ = saved("HOME");
        oldConfig_ = saved("XDG_CONFIG_HOME");
        oldData_ = saved("XDG_DATA_HOME");
        ::setenv("HOME", home().c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::current_path(cwd());
    }
    ~ScratchHome() {
        std::filesystem::current_path(oldCwd_);
        restore("HOME", oldHome_);
        restore("XDG_CONFIG_HOME", oldConfig_);
        restore("XDG_DATA_HOME", oldData_);
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    ScratchHome(const ScratchHome&) = delete;
    ScratchHome& operator=(const ScratchHome&) = delete;

    std::filesystem::path home() const { return root_ / "home"; }
    std::filesystem::path cwd() const { return root_ / "cwd"; }

private:
    static std::optional<std::string> saved(const char* name) {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }

    std::filesystem::path root_;
    std::filesystem::path oldCwd_;
    std::optional<std::string> oldHome_;
    std::optional<std::string> oldConfig_;
    std::optional<std::string> oldData_;
};
