// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace stkit {

// The name of the game's icon in the user's icon theme, as a launcher's Icon= names it.
inline constexpr const char* kIconName = "tolvenare";

// Writes each picture of the game's icon under the user's icon theme folder,
// $XDG_DATA_HOME/icons/hicolor/<size>x<size>/apps/ (XDG_DATA_HOME defaults to
// ~/.local/share). Returns 0 once all are in place, else the errno of the first failure.
int writeLauncherIcon();

} // namespace stkit
