// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRgb>

#include <array>

// The colours the faces are painted in. The card palette is built around them, so flat areas
// come out exact and their antialiased edges find close shades.
namespace cardgen::ink {
constexpr QRgb white = 0xffffff;
constexpr QRgb outline = 0x231c18;
constexpr QRgb red = 0xd52a1e;
constexpr QRgb darkRed = 0x901a12;
constexpr QRgb gold = 0xf6c314;
constexpr QRgb ochre = 0xc88913;
constexpr QRgb paleGold = 0xfbe8a4;
constexpr QRgb green = 0x1f8c4e;
constexpr QRgb darkGreen = 0x175c30;
constexpr QRgb clubGreen = 0x74a92e;
constexpr QRgb leafGreen = 0xa6d152;
constexpr QRgb blue = 0x2c5fb7;
constexpr QRgb darkBlue = 0x1b3c7c;
constexpr QRgb steel = 0x9cc4ee;
constexpr QRgb skin = 0xf6d3ae;
constexpr QRgb skinShade = 0xdba57a;
constexpr QRgb brown = 0x8d5a2c;
constexpr QRgb darkBrown = 0x5a3819;
constexpr QRgb grey = 0x8e8e8e;
constexpr QRgb silver = 0xd9d9d9;

// `bParts` parts of b to `parts - bParts` of a, rounded: the tints and shades the palette holds.
constexpr QRgb mix(QRgb a, QRgb b, int bParts, int parts) {
    auto channel = [&](int ca, int cb) {
        return (ca * (parts - bParts) + cb * bParts + parts / 2) / parts;
    };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)),
                channel(qBlue(a), qBlue(b)));
}

// The colour of a fold or shadow in a cloth of the given ink.
constexpr QRgb shadeOf(QRgb colour) {
    return mix(colour, outline, 1, 3);
}

inline constexpr std::array all{white, outline,   red,       darkRed,   gold, ochre,    paleGold,
                                green, darkGreen, clubGreen, leafGreen, blue, darkBlue, steel,
                                skin,  skinShade, brown,     darkBrown, grey, silver};
} // namespace cardgen::ink
