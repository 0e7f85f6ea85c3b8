// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

namespace cardgen {

// Card faces are designed on a 62 x 100 unit face, one unit per pixel of the bitmap.
constexpr QSize kFaceSize{62, 100};

// One face at the three pixel densities the game shows: 62 x 100, 124 x 200, 186 x 300.
struct FaceRenditions {
    QImage x1, x2, x3;
};

// Paints card `number` (1..40), antialiased by supersampling: the face is drawn aliased at
// 12 pixels per unit and averaged down, which gives the same pixels on every machine.
FaceRenditions renderFace(int number);

} // namespace cardgen
