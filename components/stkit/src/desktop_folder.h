// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace stkit {

// An XDG base folder: the absolute path `variable` holds (XDG_CONFIG_HOME, XDG_DATA_HOME), else
// `inHome` under the home folder.
std::filesystem::path baseFolder(const char* variable, const std::filesystem::path& inHome);

// The user's desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs in the XDG configuration
// folder, else ~/Desktop.
std::filesystem::path desktopFolder();

} // namespace stkit
