#include "run/funzioni.h"

#include "platform/module.h"

#include <cerrno>

namespace setup {

std::optional<platform::Error> Funzioni::fCreateShellLink(const char* folder, const char* linkName,
                                                          const char* target,
                                                          const char* arguments) {
    if (!createShellLink_) {
        std::optional<platform::Module> library = platform::Module::load("vb5stkit.dll");
        if (!library)
            return platform::error(platform::ErrorCode::DllLoad);
        createShellLink_ =
            reinterpret_cast<decltype(&::fCreateShellLink)>(library->symbol("fCreateShellLink"));
        if (!createShellLink_)
            return platform::error(platform::ErrorCode::DllEntryPoint);
    }
    if (createShellLink_(folder, linkName, target, arguments) == 0)
        return platform::errorFromErrno(errno, platform::ErrorCode::PathNotFound);
    return std::nullopt;
}

} // namespace setup
