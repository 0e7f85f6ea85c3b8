// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "indexed_image.h"

#include <string_view>

namespace cardgen {

// Drawing on a small picture of palette indices, pixel by pixel, for the 32 x 32 icons.
class PixelCanvas {
public:
    PixelCanvas(int width, int height, std::vector<QRgb> palette, std::uint8_t background);

    void fill(int x, int y, int width, int height, std::uint8_t colour);
    // Draws a letter pattern, rows separated by '/', of '#' (ink) and anything else (left
    // alone), top-left at (x, y). Returns the pattern's width.
    int glyph(int x, int y, std::string_view pattern, std::uint8_t colour);
    // Draws the patterns of `text` one after another with one free column between them.
    void text(int x, int y, std::string_view text, std::uint8_t colour);
    void set(int x, int y, std::uint8_t colour);

    const IndexedImage& image() const { return image_; }

private:
    IndexedImage image_;
};

// The letters that the icons spell, 5 pixels high.
std::string_view smallGlyph(char letter);

} // namespace cardgen
