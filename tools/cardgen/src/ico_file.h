// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <QByteArray>

namespace cardgen {

// A complete icon file holding one 4-bit image (16 palette colours) with an AND mask that
// leaves every pixel opaque.
QByteArray icoFile(const IndexedImage& image);

} // namespace cardgen
