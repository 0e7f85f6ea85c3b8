// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <QImage>

namespace cardgen {

// The two program icons, 32 x 32 in the 16 standard VGA colours.
IndexedImage gameIcon();  // red T and 10 on dark blue above the word CARTE
IndexedImage setupIcon(); // SET-UP over blue bands, a red and white ring around a 5

// The game icon for the desktop's icon theme, size x size pixels: up to 32 the window icon's
// picture (averaged down below it), from kFirstDrawnThemeIconSize up the same design drawn at
// that size (see vector_icon.h).
QImage gameThemeIcon(int size);
inline constexpr int kThemeIconSizes[] = {16, 32, 48, 64, 128, 256};
inline constexpr int kFirstDrawnThemeIconSize = 48;

} // namespace cardgen
