// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help viewer as a program of its own: the game's executable in viewer mode.

#include "help/help_request.h"

#include <QRect>

namespace tolvenare::help {

// Shows the requested help file at its contents until the player closes the viewer. A
// missing or unfit file shows nothing at all. Returns the process's exit code.
int runHelpViewer(const HelpRequest& request, char* program);

// Where the viewer's frame goes, given the size it would like: beside the game window where
// the screen has room, otherwise at the edge of the screen where it hides least of the
// tableau; always inside the screen, smaller if the screen is.
QRect placeViewer(QRect game, QRect tableau, QSize wanted, QRect screen);

} // namespace tolvenare::help
