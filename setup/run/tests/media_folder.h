// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scratch_home.h"

#include <map>
#include <string>

namespace setup {

// The seven files the installer copies, each with contents of its own, written into the
// current directory.
inline std::map<std::string, std::string> writeMediaFolder() {
    std::map<std::string, std::string> files;
    for (const char* name : {"bump.mid", "10carte.mid", "carta.wav", "tolvenare.hlp", "mci32.ocx",
                             "vb5stkit.dll", "tolvenare.exe"}) {
        files[name] = std::string("contents of ") + name + std::string(100 + files.size(), '.');
        writeFile(name, files[name]);
    }
    return files;
}

} // namespace setup
