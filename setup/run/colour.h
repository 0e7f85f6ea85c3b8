// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>

namespace setup {

// A drawing colour, red, green and blue from 0 to 255.
struct Colour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    friend bool operator==(const Colour&, const Colour&) = default;
};

// The installer window's background, and the colour its picture's pen starts with.
inline constexpr Colour kGrey{44, 44, 44};

// RGB(r, g, b) of the drawing steps: a component above 255 counts as 255.
inline Colour rgb(int r, int g, int b) {
    auto component = [](int value) { return static_cast<uint8_t>(std::min(value, 255)); };
    return {component(r), component(g), component(b)};
}

} // namespace setup
