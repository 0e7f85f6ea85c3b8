#pragma once

#include "indexed_image.h"

namespace cardgen {

// The two program icons, 32 x 32 in the 16 standard VGA colours.
IndexedImage gameIcon();  // red T and 10 on dark blue above the word CARTE
IndexedImage setupIcon(); // SET-UP over blue bands, a red and white ring around a 5

} // namespace cardgen
