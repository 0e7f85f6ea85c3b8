// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <QImage>
#include <QRgb>

#include <vector>

namespace cardgen {

// The one colour table of all 40 card pictures: 255 entries, entry 0 white.
const std::vector<QRgb>& cardPalette();

// Maps every pixel to the nearest entry of `palette`.
IndexedImage quantise(const QImage& image, const std::vector<QRgb>& palette);

} // namespace cardgen
