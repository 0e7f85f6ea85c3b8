// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <QImage>

#include <vector>

namespace cardgen {

// All 40 faces for review: on top at the size the game shows them (45 x 72, smoothly scaled
// from the bitmap) on the game's background, four rows by suit; below, each bitmap at 4x with
// its pixels visible.
QImage contactSheet(const std::vector<IndexedImage>& faces);

} // namespace cardgen
