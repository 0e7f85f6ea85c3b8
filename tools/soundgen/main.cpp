// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the game's three sound files into the folder given as the only argument.
#include "sounds.h"

#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

// Builds the three sounds in memory and writes them as binary files into an existing folder. The
// exit code is 2 for a wrong argument count, 1 at the first file that cannot be written and 0
// otherwise.
bool writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // All three are generated before any file is opened, so an exception while generating leaves
    // the old files untouched.
    const std::pair<const char*, std::vector<uint8_t>> files[] = {
        {"10carte.mid", soundgen::backgroundMusic()},
        {"bump.mid", soundgen::winTune()},
        {"carta.wav", soundgen::cardSnap()},
    };
    for (const auto& [name, bytes] : files) {
        if (!writeFile(folder / name, bytes)) {
            std::cerr << "soundgen: cannot write " << (folder / name) << "\n";
            return 1;
        }
    }
    return 0;
}
