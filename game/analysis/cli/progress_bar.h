// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A progress bar on standard error, drawn only once a run has lasted a second, so that quick
// answers stay clean; `fraction` is asked for by a thread of its own every tenth of a second.

#include <functional>
#include <thread>

namespace tolvenare::analysis {

class ProgressBar {
public:
    explicit ProgressBar(std::function<double()> fraction);

private:
    // Stopped and joined as the bar goes out of scope, when it ends its line if it was drawn.
    std::jthread drawer_;
};

} // namespace tolvenare::analysis
