// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

namespace tolvenare::analysis {

// The text on the desktop's clipboard (X11 or Wayland), or nothing when there is no display.
std::optional<std::string> clipboardText();

} // namespace tolvenare::analysis
