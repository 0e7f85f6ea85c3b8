// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors.h"

#include <filesystem>
#include <optional>

namespace platform {

// The folder that plays the part of the operating system's system directory: where shared
// components such as the media-player control are installed for every program of the user.
// On Linux this is ~/.local/lib. Looking it up creates nothing: a program that only searches
// it leaves the home folder as it found it.
std::filesystem::path systemDirectory();

// Creates the system directory and the folders above it where missing: only the installer
// does, before it copies a component there.
std::optional<Error> createSystemDirectory();

} // namespace platform
