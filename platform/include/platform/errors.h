// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string_view>

namespace platform {

// The error codes a file-system or module call reports, with their Italian descriptions.
enum class ErrorCode : int {
    DllLoad = 48,
    BadFileName = 52,
    FileNotFound = 53,
    DeviceIo = 57,
    DiskFull = 61,
    PermissionDenied = 70,
    PathFileAccess = 75,
    PathNotFound = 76,
    DllEntryPoint = 453,
};

struct Error {
    ErrorCode code;
    std::string_view description;
};

Error error(ErrorCode code);

// The error for a failed system call's errno. A missing file or folder (ENOENT) is reported
// as `missing`: FileNotFound for a file to read, PathNotFound for a folder to write into.
Error errorFromErrno(int errnum, ErrorCode missing);

} // namespace platform
