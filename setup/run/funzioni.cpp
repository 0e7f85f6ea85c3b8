// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/funzioni.h"

#include "platform/module.h"

#include <cerrno>

namespace setup {

Funzioni::LinkResult Funzioni::fCreateShellLink(const char* folder, const char* linkName,
                                                const char* target, const char* arguments) {
    if (!createShellLink_) {
        std::optional<platform::Module> library = platform::Module::load("vb5stkit.dll");
        if (!library)
            return {platform::error(platform::ErrorCode::DllLoad), std::nullopt};
        createShellLink_ =
            reinterpret_cast<decltype(&::fCreateShellLink)>(library->symbol("fCreateShellLink"));
        if (!createShellLink_)
            return {platform::error(platform::ErrorCode::DllEntryPoint), std::nullopt};
    }
    errno = 0;
    if (createShellLink_(folder, linkName, target, arguments) == 0)
        return {std::nullopt, platform::errorFromErrno(errno, platform::ErrorCode::PathNotFound)};
    return {};
}

} // namespace setup
