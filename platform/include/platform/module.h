// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// A loadable module found the way Windows finds a DLL by bare name: first in the folder of
// the running program, then in the system directory. The current directory is never searched,
// so a file planted there cannot be loaded in its place.
//
// A module is never unloaded: widgets and callbacks it created may outlive any owner of this
// object, and the process end releases it.
class Module {
public:
    // Returns no module when the file is in neither folder or cannot be loaded.
    static std::optional<Module> load(const std::string& fileName);

    // The address of an exported symbol, or nullptr.
    void* symbol(const char* name) const;

    const std::filesystem::path& path() const { return path_; }

private:
    Module(void* handle, std::filesystem::path path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::filesystem::path path_;
};

// The folder that holds the running program.
std::filesystem::path programDirectory();

} // namespace platform
