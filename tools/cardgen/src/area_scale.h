// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace cardgen {

// Shrinks an opaque picture by exact area averaging: each target pixel is the mean of the
// source area it covers. Integer arithmetic only, so the result is the same on every machine.
QImage areaScale(const QImage& source, QSize target);

} // namespace cardgen
