// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The host path of a Windows path text such as "c:\solitari\bump.mid". Drive c: is the user's
// home folder (homeFolder()), backslashes are separators, and a name without a drive stays
// relative to the current directory.
//
// Only the program's own text is converted: a text that begins with the system directory, as
// GetSystemDirectoryA returned it, keeps that host path as it is (a backslash in a folder
// name stays a character of that name), and only what the program appended is converted.
std::filesystem::path hostPath(std::string_view windowsPath);

} // namespace platform
