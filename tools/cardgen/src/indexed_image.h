// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <cstdint>
#include <vector>

namespace cardgen {

// A picture of palette indices, rows top-down, with the palette it indexes.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels; // width * height indices, row by row from the top
    std::vector<QRgb> palette;

    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
    std::uint8_t& at(int x, int y) { return pixels[y * width + x]; }
};

} // namespace cardgen
