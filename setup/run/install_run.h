// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/errors.h"
#include "run/dial.h"
#include "run/funzioni.h"
#include "run/installer_ui.h"

#include <optional>
#include <string>

namespace setup {

// The installation run of the window Set_Up: its members and procedures, kept apart from the
// window so that the run can be driven on any drawing surface and message boxes.
//
// One error handler serves the whole run: every step that can fail hands its result to
// handle(), which lets the run go on past an error 75 and ends the program on any other.
class InstallRun {
public:
    InstallRun(DrawingSurface& surface, InstallerUi& ui) : dial_(surface), ui_(ui) {}

    // Draws the opening picture, creates the game folder, copies the files, turns the dial and
    // ends the program in Finale().
    [[noreturn]] void Form_Activate();

    const Dial& dial() const { return dial_; }

    std::string DirSistema;
    std::string NomeFile;

private:
    std::string SystemDirectory();
    // Asks about the shortcut, reports and ends the program.
    [[noreturn]] void Finale();
    void handle(const std::optional<platform::Error>& error);

    Dial dial_;
    InstallerUi& ui_;
    Funzioni funzioni_;
};

} // namespace setup
