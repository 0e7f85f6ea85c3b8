#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// The host path of a Windows path text such as "c:\solitari\bump.mid". Drive c: is the user's
// home folder ($HOME), backslashes are separators, and a name without a drive stays relative
// to the current directory. A host path that is already absolute passes unchanged.
std::filesystem::path hostPath(std::string_view windowsPath);

} // namespace platform
