// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stkit {

// The text of a freedesktop launcher named `name`, with the icon named `icon` of the user's
// icon theme, that starts the program `target` (an absolute host path) with the program's
// folder as working folder. The program's window class is its file name, as a Qt program
// names its windows, so that desktops tie the window to the launcher. No text for a name or
// path a desktop entry cannot carry: a control character, or bytes that are not UTF-8.
std::optional<std::string> desktopEntry(const std::string& name, const std::string& icon,
                                        const std::filesystem::path& target);

} // namespace stkit
