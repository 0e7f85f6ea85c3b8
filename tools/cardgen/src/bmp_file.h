// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <QByteArray>

namespace cardgen {

// A complete Windows bitmap file: 8 bits per pixel, uncompressed, bottom-up rows,
// a colour table with one entry per palette colour.
QByteArray bmpFile(const IndexedImage& image);

} // namespace cardgen
