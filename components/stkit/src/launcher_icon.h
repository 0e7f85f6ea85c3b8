// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>
#include <vector>

namespace stkit {

// The name of the game's icon in the user's icon theme, as a launcher's Icon= names it.
inline constexpr const char* kIconName = "tolvenare";

// One picture of the game's icon and where it goes in the user's icon theme.
struct IconFile {
    std::filesystem::path path;
    std::string_view png;
};

// Each picture of the game's icon with its place under the user's icon theme folder,
// $XDG_DATA_HOME/icons/hicolor/<size>x<size>/apps/ (XDG_DATA_HOME defaults to ~/.local/share).
std::vector<IconFile> launcherIconFiles();

} // namespace stkit
