// SPDX-License-Identifier: GPL-3.0-or-later
#include "asset_files.h"

#include <QFile>

namespace {

// Decodes bitmap and icon bytes into plain structs for the tests. Reader assembles little-endian
// numbers at given offsets, and its getters do no range check of their own, so the parsers ask
// has() about a block first. It holds only a reference, so the byte array must outlive it. Pixel
// rows come out top first, whichever way the file stores them.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : bytes_(bytes) {}
    bool has(qsizetype offset, qsizetype count) const { return offset + count <= bytes_.size(); }
    std::uint8_t u8(qsizetype at) const { return std::uint8_t(bytes_[at]); }
    std::uint16_t u16(qsizetype at) const { return u8(at) | u8(at + 1) << 8; }
    std::uint32_t u32(qsizetype at) const { return u16(at) | std::uint32_t(u16(at + 2)) << 16; }
    std::int32_t s32(qsizetype at) const { return std::int32_t(u32(at)); }
    QRgb quad(qsizetype at) const { return qRgb(u8(at + 2), u8(at + 1), u8(at)); }

private:
    const QByteArray& bytes_;
};

} // namespace

QString assetPath(const QString& relative) {
    return QStringLiteral(ASSETS_DIR "/") + relative;
}

QString cardBitmapPath(int number) {
    // Pads to two digits, so card 1 is carta01.bmp.
    return assetPath(QStringLiteral("cards/carta%1.bmp").arg(number, 2, 10, QChar('0')));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A file that can't be opened gives an empty array, which both parsers reject as too short.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<Bitmap> parseBitmap(const QByteArray& bytes) {
    const Reader in(bytes);
    // The 14-byte file header plus a 40-byte info header.
    if (!in.has(0, 54))
        return std::nullopt;
    // Filled by position, so the values must follow the member order of Bitmap.
    Bitmap b{bytes.left(2), in.u32(2),  in.u32(10), in.u32(14), in.s32(18), in.s32(22),
             in.u16(26),    in.u16(28), in.u32(30), in.u32(46), {},         {}};
    const qsizetype table = 14 + b.headerSize;
    // Rows are padded to a multiple of four bytes: a width of 62 takes 64.
    const qsizetype stride = (qsizetype(b.width) + 3) & ~3;
    // The colour count is limited before it is multiplied by 4, so that product can't wrap.
    if (b.width <= 0 || b.height == 0 || b.coloursUsed > 256 || !in.has(table, 4 * b.coloursUsed) ||
        !in.has(b.pixelOffset, stride * std::abs(b.height)))
        return std::nullopt;
    for (std::uint32_t i = 0; i < b.coloursUsed; ++i)
        b.colourTable.push_back(in.quad(table + 4 * i));
    const int rows = std::abs(b.height);
    for (int y = 0; y < rows; ++y) {
        const int stored = b.height > 0 ? rows - 1 - y : y; // positive height: bottom row first
        for (int x = 0; x < b.width; ++x)
            b.pixels.push_back(in.u8(b.pixelOffset + stored * stride + x));
    }
    return b;
}

std::optional<Icon> parseIcon(const QByteArray& bytes) {
    const Reader in(bytes);
    // A 6-byte header and one 16-byte directory entry.
    if (!in.has(0, 22))
        return std::nullopt;
    // The zeros stand for the embedded bitmap's header, read once its offset is known.
    Icon icon{in.u16(0),  in.u16(2),  in.u16(4),  in.u8(6),   in.u8(7), in.u8(8),
              in.u16(10), in.u16(12), in.u32(14), in.u32(18), 0,        0,
              0,          0,          0,          {},         {},       {}};
    const qsizetype at = icon.imageOffset;
    constexpr qsizetype colourBytes = 32 * 32 / 2, maskBytes = 4 * 32;
    // Header, 16 colours of 4 bytes, 512 bytes of pixels and 128 of mask: 744 in all.
    if (!in.has(at, 40 + 64 + colourBytes + maskBytes))
        return std::nullopt;
    icon.headerSize = in.u32(at);
    icon.bitmapWidth = in.s32(at + 4);
    icon.bitmapHeight = in.s32(at + 8);
    icon.bitmapBitsPerPixel = in.u16(at + 14);
    icon.compression = in.u32(at + 16);
    for (int i = 0; i < 16; ++i)
        icon.palette.push_back(in.quad(at + icon.headerSize + 4 * i));
    const qsizetype colours = at + icon.headerSize + 64;
    for (int y = 31; y >= 0; --y) // rows are stored bottom-up, two pixels a byte, left high
        for (int x = 0; x < 32; ++x)
            icon.indices.push_back(in.u8(colours + y * 16 + x / 2) >> (x % 2 ? 0 : 4) & 0xf);
    // The mask has one bit per pixel, 4 bytes a row, and is copied in file order, unlike the
    // indices.
    const qsizetype mask = colours + colourBytes;
    icon.mask.assign(bytes.begin() + mask, bytes.begin() + mask + maskBytes);
    return icon;
}
