// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the game asks for its help: the viewer is the game's own program started again in a
// viewer mode, so that it runs on its own and outlives the game. The request travels on the
// viewer's command line, the one command line the program reads.

#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace tolvenare::help {

struct HelpRequest {
    QString file;  // as the game names it: a bare name is looked up in the current directory
    QRect window;  // the game window with its frame, in screen coordinates
    QRect client;  // the same window without its frame
    QRect tableau; // the cards, which the viewer hides as little as it can

    QStringList arguments() const;
    // The request, if the program was started as the viewer.
    static std::optional<HelpRequest> fromArguments(int argc, const char* const* argv);
};

// Starts the viewer on its own; it shows nothing if the file is missing or unfit.
void startHelpViewer(const HelpRequest& request);

} // namespace tolvenare::help
