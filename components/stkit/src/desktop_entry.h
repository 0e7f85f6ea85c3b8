#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stkit {

// The text of a freedesktop launcher named `name` that starts the program `target` (an
// absolute host path) with the program's folder as working folder. No text for a name or
// path holding a control character a desktop entry cannot carry.
std::optional<std::string> desktopEntry(const std::string& name,
                                        const std::filesystem::path& target);

} // namespace stkit
