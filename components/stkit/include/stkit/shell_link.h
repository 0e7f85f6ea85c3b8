// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The module is built with hidden symbols: only what carries this mark is exported.
#define STKIT_EXPORT __attribute__((visibility("default")))

// The one entry point of the link library vb5stkit.dll, looked up there by name.
//
// Makes a shortcut named `linkName` in `folder` that starts `target`, a Windows path such as
// "c:\solitari\tolvenare.exe", in the target's own folder. The folder is taken relative to the
// start menu's Programs folder, so "..\..\Desktop" is the user's desktop: the only folder this
// library makes shortcuts in. On Linux the shortcut is the launcher `linkName`.desktop in the
// XDG desktop folder (created if missing), written whole or not at all. Shortcut arguments are
// not supported: `arguments` must be empty.
//
// Returns 1 once the shortcut is written; otherwise 0 with errno telling why (EINVAL for a
// folder, name, target or arguments it cannot make a shortcut of).
extern "C" STKIT_EXPORT int32_t fCreateShellLink(const char* folder, const char* linkName,
                                                 const char* target, const char* arguments);
