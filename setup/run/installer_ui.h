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
    [[noreturn]] virtual void endProgram() = 0;
};

} // namespace setup
