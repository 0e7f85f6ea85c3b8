// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/installer_ui.h"

#include <string>
#include <vector>

namespace setup {

// Message boxes answered by the test: the question gets `answer`, and every text shown is kept.
// The end of the program unwinds to the test as ProgramEnded, with the exit status.
class ScriptedUi : public InstallerUi {
public:
    struct ProgramEnded {
        int status;
    };

    explicit ScriptedUi(bool answer) : answer_(answer) {}

    bool askYesNo(const std::string& text) override {
        questions.push_back(text);
        return answer_;
    }
    void showMessage(const std::string& text) override { messages.push_back(text); }
    [[noreturn]] void endProgram(int status) override { throw ProgramEnded{status}; }

    std::vector<std::string> questions;
    std::vector<std::string> messages;

private:
    bool answer_;
};

} // namespace setup
