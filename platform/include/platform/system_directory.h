#pragma once

#include <filesystem>

namespace platform {

// The folder that plays the part of the operating system's system directory: where shared
// components such as the media-player control are installed for every program of the user.
// On Linux this is ~/.local/lib; it is created if missing.
std::filesystem::path systemDirectory();

} // namespace platform
