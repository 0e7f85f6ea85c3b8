// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/system_directory.h"

#include "platform/home_folder.h"

#include <system_error>

namespace platform {

std::filesystem::path systemDirectory() {
    return homeFolder() / ".local" / "lib";
}

std::optional<Error> createSystemDirectory() {
    std::error_code failure;
    std::filesystem::create_directories(systemDirectory(), failure);
    if (failure)
        return errorFromErrno(failure.value(), ErrorCode::PathNotFound);
    return std::nullopt;
}

} // namespace platform
