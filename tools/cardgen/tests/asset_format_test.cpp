// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures and icons, checked field by field against the formats the programs
// rely on.

#include "asset_files.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Loads the committed card bitmaps, icons and theme pictures from disk and compares their parsed
// headers, colour tables and pixels with fixed expectations. Each test reads the bytes with
// readFile, hands them to parseBitmap or parseIcon, and asserts that the optional result holds a
// value before using it; the theme pictures go through QImage instead. The tests share only
// constants, so they can run in any order.
constexpr std::uint32_t kTableEntries = 255;
// The 14-byte file header, the 40-byte info header and four bytes per colour: 14 + 40 + 1020 =
// 1074, where the pixel rows begin.
constexpr std::uint32_t kPixelOffset = 14 + 40 + 4 * kTableEntries;
constexpr std::uint32_t kStride = 64; // 62 pixels padded to a multiple of four bytes

TEST(CardBitmaps, EachIsAComplete62By100EightBitUncompressedBottomUpFile) {
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const QByteArray bytes = readFile(cardBitmapPath(number));
        const auto bitmap = parseBitmap(bytes);
        ASSERT_TRUE(bitmap.has_value());
        EXPECT_EQ(bitmap->magic, "BM");
        EXPECT_EQ(bitmap->fileSize, std::uint32_t(bytes.size()));
        EXPECT_EQ(bitmap->pixelOffset, kPixelOffset);
        EXPECT_EQ(bitmap->headerSize, 40u);
        EXPECT_EQ(bitmap->width, 62);
        EXPECT_EQ(bitmap->height, 100); // positive: bottom-up
        EXPECT_EQ(bitmap->planes, 1);
        EXPECT_EQ(bitmap->bitsPerPixel, 8);
        EXPECT_EQ(bitmap->compression, 0u); // BI_RGB
        EXPECT_EQ(bitmap->coloursUsed, kTableEntries);
        // 1074 + 64 * 100 = 7474 bytes, so a missing row or any trailing data fails here.
        EXPECT_EQ(std::uint32_t(bytes.size()), kPixelOffset + kStride * 100);
    }
}

TEST(CardBitmaps, ShareOneColourTableWithWhiteFirstAndUseOnlyItsEntries) {
    const auto first = parseBitmap(readFile(cardBitmapPath(1)));
    ASSERT_TRUE(first.has_value());
    // Asserted, not just expected, because the next line reads entry 0.
    ASSERT_EQ(first->colourTable.size(), kTableEntries);
    EXPECT_EQ(first->colourTable[0], qRgb(255, 255, 255));
    for (int number = 1; number <= 40; ++number) {
        SCOPED_TRACE(number);
        const auto bitmap = parseBitmap(readFile(cardBitmapPath(number)));
        ASSERT_TRUE(bitmap.has_value());
        // The comparison includes the order of the entries, so an index means the same colour on
        // every card.
        EXPECT_EQ(bitmap->colourTable, first->colourTable);
        // A byte can hold 255, but the table's last entry is 254, so that one value would point
        // past its end.
        EXPECT_LT(*std::max_element(bitmap->pixels.begin(), bitmap->pixels.end()), kTableEntries);
    }
}

// Written as red, green and blue without alpha, in the order the icon's table must have, since the
// two lists are compared whole.
const std::vector<QRgb> kVgaPalette{0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xc0c0c0, 0x808080, 0xff0000, 0x00ff00, 0xffff00,
                                    0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};

TEST(Icons, AreOpaque32By32SixteenColourIconsInTheStandardPalette) {
    for (const char* name : {"icons/tolvenare.ico", "icons/setup.ico"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = readFile(assetPath(QString::fromLatin1(name)));
        const auto icon = parseIcon(bytes);
        ASSERT_TRUE(icon.has_value());
        EXPECT_EQ(icon->reserved, 0);
        EXPECT_EQ(icon->type, 1); // icon, not cursor
        EXPECT_EQ(icon->count, 1);
        EXPECT_EQ(icon->width, 32);
        EXPECT_EQ(icon->height, 32);
        EXPECT_EQ(icon->colourCount, 16);
        EXPECT_EQ(icon->planes, 1);
        EXPECT_EQ(icon->bitsPerPixel, 4);
        // The 6-byte directory header and its single 16-byte entry come before the image.
        EXPECT_EQ(icon->imageOffset, 22u);
        EXPECT_EQ(icon->bytesInImage, std::uint32_t(bytes.size()) - 22);
        // Info header, 16 colours of 4 bytes, 32 * 32 pixels at half a byte, and 32 * 32 mask
        // bits: 744 bytes in all.
        EXPECT_EQ(icon->bytesInImage, 40u + 64 + 512 + 128);
        EXPECT_EQ(icon->headerSize, 40u);
        EXPECT_EQ(icon->bitmapWidth, 32);
        // Twice the visible height, because the colour rows and the mask rows count as one bitmap.
        EXPECT_EQ(icon->bitmapHeight, 64);
        EXPECT_EQ(icon->bitmapBitsPerPixel, 4);
        EXPECT_EQ(icon->compression, 0u);
        std::vector<QRgb> palette;
        // Sets the alpha byte to opaque, so 0x800000 becomes 0xff800000 and can equal a full QRgb.
        for (QRgb colour : kVgaPalette)
            palette.push_back(colour | 0xff000000);
        EXPECT_EQ(icon->palette, palette);
        EXPECT_TRUE(std::all_of(icon->mask.begin(), icon->mask.end(), [](auto b) {
            return b == 0;
        })) << "the AND mask makes some pixel transparent";
    }
}

// The desktop's icon theme shows the window icon's design at every size: at a whole multiple
// of 32 each icon pixel is a square of the same colour; 16 and 48 are averaged from it.
TEST(ThemeIcons, ShowTheWindowIconAtEverySize) {
    const auto icon = parseIcon(readFile(assetPath("icons/tolvenare.ico")));
    ASSERT_TRUE(icon.has_value());
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage png(assetPath(QStringLiteral("icons/tolvenare-%1.png").arg(size)));
        ASSERT_EQ(png.size(), QSize(size, size));
        EXPECT_FALSE(png.hasAlphaChannel());
        // Sizes 16 and 48 stop here, checked only for their dimensions and lack of alpha.
        if (size % 32 != 0)
            continue;
        // At size 128 the factor is 4, so pixel (9, 5) is compared with icon column 2, row 1,
        // which is index 34.
        const int factor = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(png.pixel(x, y) & 0xffffff,
                          icon->palette[icon->indices[(y / factor) * 32 + x / factor]] & 0xffffff)
                    << "pixel " << x << "," << y;
    }
}

} // namespace
