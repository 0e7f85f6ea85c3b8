// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// For the readers that take a path: each input written to one file in a folder of the
// harness's own, made once and removed at exit.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzz {

inline const std::filesystem::path& scratchFolder() {
    static const std::filesystem::path folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "tolvenare-fuzz-XXXXXX");
        if (::mkdtemp(name.data()) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(scratchFolder()); });
        return std::filesystem::path(name);
    }();
    return folder;
}

// Replaces the file `name` of the scratch folder with those bytes; returns its path.
inline std::filesystem::path writeScratch(const std::string& name, const uint8_t* data,
                                          size_t size) {
    const std::filesystem::path path = scratchFolder() / name;
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

} // namespace fuzz
