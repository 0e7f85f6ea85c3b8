// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace cardgen {

// Writes every asset of the game below `root`: the card pictures, their 2x and 3x renditions
// and the contact sheet into root/cards, the two icons and the game icon's theme renditions
// and SVG picture into root/icons. Returns an error message, empty on success.
QString writeAssets(const QString& root);

} // namespace cardgen
