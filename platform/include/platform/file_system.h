// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors.h"

#include <optional>
#include <string_view>

namespace platform {

// File-system calls on Windows path texts (see hostPath). Each returns the error of a failure,
// or nothing when it succeeded.

// Creates one folder level. A folder or file of that name already there is PathFileAccess.
std::optional<Error> makeDirectory(std::string_view windowsPath);

// Copies `source` over `destination`, keeping the source's permission bits; a program (a name
// ending in .exe) is made executable. Only a regular file is copied: a folder is
// PermissionDenied, a FIFO, socket or device DeviceIo. A failed copy leaves the destination as
// it was: never a truncated file.
std::optional<Error> copyFile(std::string_view source, std::string_view destination);

} // namespace platform
