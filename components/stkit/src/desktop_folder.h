#pragma once

#include <filesystem>

namespace stkit {

// The user's desktop folder: XDG_DESKTOP_DIR of user-dirs.dirs in the XDG configuration
// folder, else ~/Desktop.
std::filesystem::path desktopFolder();

} // namespace stkit
