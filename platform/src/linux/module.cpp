// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/module.h"

#include "platform/system_directory.h"

#include <dlfcn.h>
#include <system_error>

namespace platform {

std::filesystem::path programDirectory() {
    std::error_code error;
    // The link names the running executable whatever the current directory is. On failure the
    // empty path tells load() to skip this folder.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

std::optional<Module> Module::load(const std::string& fileName) {
    for (const std::filesystem::path& dir : {programDirectory(), systemDirectory()}) {
        // Joined to an empty folder, the bare name would be looked up in the current directory.
        if (dir.empty())
            continue;
        std::filesystem::path candidate = dir / fileName;
        std::error_code error;
        if (!std::filesystem::is_regular_file(candidate, error))
            continue;
        // RTLD_NOW resolves function references here, so a module with a missing one fails now and
        // the next folder is tried.
        if (void* handle = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL))
            return Module(handle, candidate);
    }
    return std::nullopt;
}

void* Module::symbol(const char* name) const {
    return dlsym(handle_, name);
}

} // namespace platform
