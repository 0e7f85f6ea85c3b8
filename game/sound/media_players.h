// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the window's two media players from the component mci32.ocx, found beside the
// program or in the system directory. Without the component, or with one of another interface
// version, there are no players.

#include <mci32/mmcontrol.h>

#include <functional>

class QWidget;

namespace tolvenare {

struct MediaPlayers {
    mci32::MMControl* MMC1 = nullptr;
    mci32::MMControl* MMCW = nullptr;
};

// How a window gets its players; tests give the window players of their own.
using MediaPlayerFactory = std::function<MediaPlayers(QWidget* parent)>;

MediaPlayers playersFromComponent(QWidget* parent);

} // namespace tolvenare
