// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures and icons, checked field by field against the formats the programs
// rely on.

#include "asset_files.h"

#include <QImage>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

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

// The desktop's icon theme shows the window icon's design at every size: up to 32 pixels its
// very picture (averaged down for 16), from 48 up the same design drawn at each size.
TEST(ThemeIcons, ShowTheWindowIconUpTo32Pixels) {
    const auto icon = parseIcon(readFile(assetPath("icons/tolvenare.ico")));
    ASSERT_TRUE(icon.has_value());
    for (const int size : {16, 32}) {
        const QImage png(assetPath(QStringLiteral("icons/tolvenare-%1.png").arg(size)));
        ASSERT_EQ(png.size(), QSize(size, size));
        EXPECT_FALSE(png.hasAlphaChannel());
    }
    const QImage png(assetPath("icons/tolvenare-32.png"));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(png.pixel(x, y) & 0xffffff,
                      icon->palette[icon->indices[y * 32 + x]] & 0xffffff)
                << "pixel " << x << "," << y;
}

int distance(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
           std::abs(qBlue(a) - qBlue(b));
}

TEST(ThemeIcons, AreDrawnAtTheirOwnSizeFrom48Pixels) {
    const auto icon = parseIcon(readFile(assetPath("icons/tolvenare.ico")));
    ASSERT_TRUE(icon.has_value());
    const QRgb navy = icon->palette[4], red = icon->palette[9];
    for (const int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage png(assetPath(QStringLiteral("icons/tolvenare-%1.png").arg(size)));
        ASSERT_EQ(png.size(), QSize(size, size));
        EXPECT_FALSE(png.hasAlphaChannel());

        // The same design: shrunk to 32 pixels, close to the window icon.
        const QImage shrunk = png.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        long total = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                total += distance(shrunk.pixel(x, y), icon->palette[icon->indices[y * 32 + x]]);
        EXPECT_LT(total / (32 * 32), 60) << "mean colour distance to the window icon";

        // Smooth edges: shades between the 16 colours of the pixel picture.
        std::set<QRgb> colours;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                colours.insert(png.pixel(x, y) & 0xffffff);
        EXPECT_GT(colours.size(), 40u);

        // Sharp at this size, not enlarged from a smaller one: across the T's left edge, at
        // most one pixel is neither the ground's navy nor the T's red.
        const int row = 9 * size / 64; // through the T's bar
        int between = 0;
        for (int x = 0; x < 2 * size / 32; ++x)
            between +=
                distance(png.pixel(x, row), navy) > 60 && distance(png.pixel(x, row), red) > 60;
        EXPECT_LE(between, 1);
    }
}

// The scalable icon: an SVG picture on the 32-unit grid in the window icon's colours, its
// letters drawn as strokes.
TEST(ThemeIcons, ScalableIconIsAnSvgInTheWindowIconsColours) {
    const auto icon = parseIcon(readFile(assetPath("icons/tolvenare.ico")));
    ASSERT_TRUE(icon.has_value());
    std::set<QString> palette;
    for (const QRgb colour : icon->palette)
        palette.insert(QStringLiteral("#%1").arg(colour & 0xffffff, 6, 16, QChar('0')));

    QXmlStreamReader svg(readFile(assetPath("icons/tolvenare.svg")));
    ASSERT_TRUE(svg.readNextStartElement());
    EXPECT_EQ(svg.name(), QStringLiteral("svg"));
    EXPECT_EQ(svg.namespaceUri(), QStringLiteral("http://www.w3.org/2000/svg"));
    EXPECT_EQ(svg.attributes().value("viewBox"), QStringLiteral("0 0 32 32"));
    int filled = 0, stroked = 0;
    while (svg.readNextStartElement()) {
        EXPECT_EQ(svg.name(), QStringLiteral("path"));
        const auto attributes = svg.attributes();
        EXPECT_FALSE(attributes.value("d").isEmpty());
        const QString fill = attributes.value("fill").toString();
        const QString stroke = attributes.value("stroke").toString();
        if (fill == "none") {
            EXPECT_TRUE(palette.count(stroke)) << stroke.toStdString();
            ++stroked;
        } else {
            EXPECT_TRUE(palette.count(fill)) << fill.toStdString();
            ++filled;
        }
        svg.skipCurrentElement();
    }
    EXPECT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    EXPECT_EQ(stroked, 5); // C, A, R, T, E
    EXPECT_GE(filled, 8);  // the ground, the band, the T, 1 and 0 and their shadows
}

} // namespace
