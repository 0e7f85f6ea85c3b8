// SPDX-License-Identifier: GPL-3.0-or-later
#include "pixel_art.h"

#include <cassert>

namespace cardgen {

// Draws on an indexed picture that starts out filled with the background. Every later change goes
// through set, which ignores points outside the picture, so fills and glyphs may overhang an edge.
// text looks up each letter's pattern and advances by the width that glyph returns.
PixelCanvas::PixelCanvas(int width, int height, std::vector<QRgb> palette, std::uint8_t background)
    : image_{width, height, std::vector<std::uint8_t>(std::size_t(width) * height, background),
             std::move(palette)} {}

void PixelCanvas::set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < image_.width && y < image_.height)
        image_.at(x, y) = colour;
}

void PixelCanvas::fill(int x, int y, int width, int height, std::uint8_t colour) {
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            set(column, row, colour);
}

int PixelCanvas::glyph(int x, int y, std::string_view pattern, std::uint8_t colour) {
    int row = 0, column = 0, width = 0;
    for (char c : pattern) {
        if (c == '/') {
            ++row;
            column = 0;
            continue;
        }
        if (c == '#')
            set(x + column, y + row, colour);
        // Blank cells count too, so the width is that of the longest row, inked or not.
        width = std::max(width, ++column);
    }
    return width;
}

void PixelCanvas::text(int x, int y, std::string_view text, std::uint8_t colour) {
    // Letters differ in width: '-' moves on by 3 columns and 'S' by 4, so SET-UP at x = 5 ends in
    // column 26.
    for (char letter : text)
        x += glyph(x, y, smallGlyph(letter), colour) + 1;
}

// The views refer to string literals, so they stay valid for the whole run. A new word may need
// new cases here first.
std::string_view smallGlyph(char letter) {
    switch (letter) {
    case 'A':
        return ".#./#.#/###/#.#/#.#";
    case 'C':
        return ".##/#../#../#../.##";
    case 'E':
        return "###/#../##./#../###";
    case 'P':
        return "##./#.#/##./#../#..";
    case 'R':
        return "##./#.#/##./#.#/#.#";
    case 'S':
        return ".##/#../.#./..#/##.";
    case 'T':
        return "###/.#./.#./.#./.#.";
    case 'U':
        return "#.#/#.#/#.#/#.#/###";
    case '-':
        return "../../##";
    }
    assert(false && "letter without a glyph");
    return "";
}

} // namespace cardgen
