// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace platform {

// The user's home folder, for every caller that needs one (drive c:, the system directory,
// the desktop): $HOME when it is an absolute path, else the home of the user's entry in the
// password database. Never a relative path, so that nothing derived from it can land in the
// current directory; "/" when neither names an absolute folder.
std::filesystem::path homeFolder();

} // namespace platform
