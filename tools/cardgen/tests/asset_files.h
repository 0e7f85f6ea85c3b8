// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reads the committed picture and icon files byte by byte, without the toolkit, so that the
// tests check the files themselves.

#include <QByteArray>
#include <QRgb>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Where the committed assets are: ASSETS_DIR/cards, ASSETS_DIR/icons.
QString assetPath(const QString& relative);
QString cardBitmapPath(int number);
QByteArray readFile(const QString& path);

struct Bitmap {
    QByteArray magic;
    std::uint32_t fileSize, pixelOffset;
    std::uint32_t headerSize;
    std::int32_t width, height;
    std::uint16_t planes, bitsPerPixel;
    std::uint32_t compression, coloursUsed;
    std::vector<QRgb> colourTable;    // coloursUsed entries
    std::vector<std::uint8_t> pixels; // width * height indices, top row first
};

// The fields of an 8-bit bitmap file; nothing when the file is too short for what its header
// announces.
std::optional<Bitmap> parseBitmap(const QByteArray& bytes);

struct Icon {
    std::uint16_t reserved, type, count;
    std::uint8_t width, height, colourCount;
    std::uint16_t planes, bitsPerPixel;
    std::uint32_t bytesInImage, imageOffset;
    std::uint32_t headerSize;
    std::int32_t bitmapWidth, bitmapHeight; // the height counts the colour and mask bitmaps
    std::uint16_t bitmapBitsPerPixel;
    std::uint32_t compression;
    std::vector<QRgb> palette;         // 16 entries
    std::vector<std::uint8_t> indices; // 32 * 32 palette indices, top row first
    std::vector<std::uint8_t> mask;    // the AND bitmap's bytes
};

// The fields of a one-image, 4-bit, 32 x 32 icon file; nothing when the file is too short.
std::optional<Icon> parseIcon(const QByteArray& bytes);
