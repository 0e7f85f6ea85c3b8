// SPDX-License-Identifier: GPL-3.0-or-later
// What the faces show, measured on the committed bitmaps: every face is its own, the suits
// of one value differ in colour, pip cards show as many symbols as their value, and the
// ground is white to the edge.

#include "asset_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

constexpr int kWidth = 62, kHeight = 100;
const char* const kSuits[] = {"Bastoni", "Coppe", "Denari", "Spade"};

Bitmap face(int number) {
    auto bitmap = parseBitmap(readFile(cardBitmapPath(number)));
    EXPECT_TRUE(bitmap.has_value()) << number;
    return bitmap.value_or(Bitmap{});
}

QRgb colourAt(const Bitmap& bitmap, int x, int y) {
    return bitmap.colourTable[bitmap.pixels[y * kWidth + x]];
}

// Paint, as opposed to the white ground and the faint edge of a shape against it.
bool isInk(QRgb colour) {
    return std::min({qRed(colour), qGreen(colour), qBlue(colour)}) < 225;
}

// The commonest colour of the face that is neither ground nor outline.
QRgb dominantColour(const Bitmap& bitmap) {
    std::map<QRgb, int> counts;
    for (std::uint8_t index : bitmap.pixels) {
        const QRgb c = bitmap.colourTable[index];
        if (isInk(c) && std::max({qRed(c), qGreen(c), qBlue(c)}) > 90)
            ++counts[c];
    }
    QRgb best = 0;
    int bestCount = -1;
    for (const auto& [colour, count] : counts)
        if (count > bestCount)
            best = colour, bestCount = count;
    return best;
}

int colourDistance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

// Separate shapes of ink, joined across edges and corners.
int inkShapes(const Bitmap& bitmap) {
    std::vector<bool> seen(kWidth * kHeight, false);
    int shapes = 0;
    for (int start = 0; start < kWidth * kHeight; ++start) {
        if (seen[start] || !isInk(colourAt(bitmap, start % kWidth, start / kWidth)))
            continue;
        ++shapes;
        std::vector<int> pending{start};
        seen[start] = true;
        while (!pending.empty()) {
            const int at = pending.back();
            pending.pop_back();
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = at % kWidth + dx, y = at / kWidth + dy;
                    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight || seen[y * kWidth + x] ||
                        !isInk(colourAt(bitmap, x, y)))
                        continue;
                    seen[y * kWidth + x] = true;
                    pending.push_back(y * kWidth + x);
                }
        }
    }
    return shapes;
}

TEST(Faces, NoTwoAreAlike) {
    std::vector<Bitmap> faces;
    for (int number = 1; number <= 40; ++number)
        faces.push_back(face(number));
    for (int a = 0; a < 40; ++a)
        for (int b = a + 1; b < 40; ++b)
            EXPECT_NE(faces[a].pixels, faces[b].pixels) << "cards " << a + 1 << " and " << b + 1;
}

TEST(Faces, SuitsOfOneValueDifferInTheirDominantColour) {
    for (int value = 1; value <= 10; ++value) {
        QRgb dominant[4];
        for (int suit = 0; suit < 4; ++suit)
            dominant[suit] = dominantColour(face(suit * 10 + value));
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b)
                EXPECT_GT(colourDistance(dominant[a], dominant[b]), 90)
                    << "value " << value << ": " << kSuits[a] << " " << std::hex << dominant[a]
                    << " and " << kSuits[b] << " " << dominant[b];
    }
}

TEST(Faces, PipCardsShowAsManySymbolsAsTheirValue) {
    // The layouts where the symbols stand apart: coins always, the others where they do not
    // cross or overlap.
    const std::map<int, std::vector<int>> separateValues{
        {0, {1, 2, 4, 6}}, {1, {1, 2, 4, 5, 6, 7}}, {2, {1, 2, 3, 4, 5, 6, 7}}, {3, {1, 2, 4, 6}}};
    for (const auto& [suit, values] : separateValues)
        for (int value : values)
            EXPECT_EQ(inkShapes(face(suit * 10 + value)), value) << value << " di " << kSuits[suit];
}

TEST(Faces, HaveAWhiteGroundToTheEdgeWithNoFrame) {
    for (int number = 1; number <= 40; ++number) {
        const Bitmap bitmap = face(number);
        ASSERT_EQ(bitmap.pixels.size(), std::size_t(kWidth * kHeight));
        for (int x = 0; x < kWidth; ++x)
            for (int y : {0, 1, kHeight - 2, kHeight - 1})
                ASSERT_EQ(colourAt(bitmap, x, y), qRgb(255, 255, 255))
                    << number << " at " << x << "," << y;
        for (int y = 0; y < kHeight; ++y)
            for (int x : {0, 1, kWidth - 2, kWidth - 1})
                ASSERT_EQ(colourAt(bitmap, x, y), qRgb(255, 255, 255))
                    << number << " at " << x << "," << y;
    }
}

} // namespace
