// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"

#include "inks.h"

#include <algorithm>
#include <cassert>
#include <limits>
#include <unordered_map>

namespace cardgen {

namespace {

// Builds the shared card palette on first use and reduces images to palette indices. Colours enter
// in order of importance, because additions stop at the limit and duplicates are dropped. quantise
// works with whatever palette it is given and stores a copy in its result.
constexpr std::size_t kCardColours = 255;

// The inks, their tints towards the white ground and their shades towards the outline (the
// edges every shape has), then a coarse colour cube and a grey ramp for everything else.
std::vector<QRgb> buildCardPalette() {
    std::vector<QRgb> palette;
    auto add = [&](QRgb colour) {
        // Forces the alpha to 255. The ink constants have none while mix() returns opaque colours,
        // so equal shades would otherwise count as different.
        colour = qRgb(qRed(colour), qGreen(colour), qBlue(colour));
        if (palette.size() < kCardColours &&
            std::find(palette.begin(), palette.end(), colour) == palette.end())
            palette.push_back(colour);
    };
    // White leads the ink list, which makes it entry 0.
    for (QRgb colour : ink::all)
        add(colour);
    for (QRgb colour : ink::all)
        for (int parts = 1; parts <= 3; ++parts)
            add(ink::mix(colour, ink::white, parts, 4));
    // One part in three is the same mix as ink::shadeOf, so cloth folds have an exact entry.
    for (QRgb colour : ink::all)
        for (int parts = 1; parts <= 2; ++parts)
            add(ink::mix(colour, ink::outline, parts, 3));
    constexpr int levels[] = {0, 64, 128, 192, 255};
    for (int r : levels)
        for (int g : levels)
            for (int b : levels)
                add(qRgb(r, g, b));
    // At most 239 entries exist by now. As 37 is odd, the steps visit all 256 greys before
    // repeating: 37, 74, 111, 148, 185, 222, 3.
    for (int step = 1; palette.size() < kCardColours; ++step)
        add(qRgb((step * 37) % 256, (step * 37) % 256, (step * 37) % 256));
    assert(palette.size() == kCardColours && palette[0] == qRgb(255, 255, 255));
    return palette;
}

int distance(QRgb a, QRgb b) {
    const int dr = qRed(a) - qRed(b), dg = qGreen(a) - qGreen(b), db = qBlue(a) - qBlue(b);
    // Squared distance weighted most for green. Its maximum, 9 * 255 * 255, fits an int.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

} // namespace

const std::vector<QRgb>& cardPalette() {
    static const std::vector<QRgb> palette = buildCardPalette();
    return palette;
}

IndexedImage quantise(const QImage& image, const std::vector<QRgb>& palette) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    IndexedImage result{rgb.width(), rgb.height(), {}, palette};
    result.pixels.reserve(std::size_t(rgb.width()) * rgb.height());
    // Remembers the answer for each colour, so the palette is searched once per distinct colour,
    // not per pixel.
    std::unordered_map<QRgb, std::uint8_t> nearest;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb colour = line[x] | 0xff000000;
            auto found = nearest.find(colour);
            if (found == nearest.end()) {
                int best = 0, bestDistance = std::numeric_limits<int>::max();
                for (std::size_t i = 0; i < palette.size(); ++i) {
                    const int d = distance(colour, palette[i]);
                    // Strictly less, so a tie goes to the lower index. Indices are stored in a
                    // byte, which limits the palette to 256 entries.
                    if (d < bestDistance)
                        best = int(i), bestDistance = d;
                }
                found = nearest.emplace(colour, std::uint8_t(best)).first;
            }
            result.pixels.push_back(found->second);
        }
    }
    return result;
}

} // namespace cardgen
