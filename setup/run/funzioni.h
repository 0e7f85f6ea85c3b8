// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors.h"
#include "stkit/shell_link.h"

#include <optional>

namespace setup {

// The link library's entry point, bound by library name and entry name at its first call.
// (The system directory's entry point, GetSystemDirectoryA, is the platform's own.)
//
// The call can fail in two ways the run tells apart: the library or its entry point cannot
// be found (an error of the run, like any other), or the library runs and cannot write the
// shortcut (reported on its own; the installation is complete all the same).
class Funzioni {
public:
    struct LinkResult {
        std::optional<platform::Error> binding; // library or entry point not found
        std::optional<platform::Error> link;    // why the shortcut could not be written
    };
    LinkResult fCreateShellLink(const char* folder, const char* linkName, const char* target,
                                const char* arguments);

private:
    decltype(&::fCreateShellLink) createShellLink_ = nullptr;
};

} // namespace setup
