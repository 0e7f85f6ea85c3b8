// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

namespace setup {

// The installer window's message boxes, titled with the program's title, and the end of the
// program.
class InstallerUi {
public:
    virtual ~InstallerUi() = default;

    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const std::string& text) = 0;
    // A message with an OK button.
    virtual void showMessage(const std::string& text) = 0;
    // Ends the program with exit status `status`: 0 once the run is complete, 1 after the
    // general error box, so that a script can tell a failed install.
    [[noreturn]] virtual void endProgram(int status) = 0;
};

} // namespace setup
