// SPDX-License-Identifier: GPL-3.0-or-later
#include "ico_file.h"

#include "le_writer.h"

#include <cassert>

namespace cardgen {

namespace {
constexpr std::uint32_t kDirectorySize = 6 + 16; // ICONDIR with one ICONDIRENTRY
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kColours = 16;
} // namespace

QByteArray icoFile(const IndexedImage& image) {
    // Width, height and colour count each go into a single byte of the directory entry, and the
    // pixel loop packs each palette index into four bits.
    assert(image.palette.size() == kColours && image.width < 256 && image.height < 256);
    // Bitmap rows are padded to whole groups of four bytes. A width of 20 needs 80 bits, which
    // rounds up to 12 bytes; its mask row of 20 bits takes 4.
    const std::uint32_t colourStride = ((image.width * 4 + 31) / 32) * 4;
    const std::uint32_t maskStride = ((image.width + 31) / 32) * 4;
    // For a 32 x 32 image this is 40 + 64 + (16 + 4) * 32 = 744 bytes.
    const std::uint32_t imageBytes =
        kInfoHeaderSize + 4 * kColours + (colourStride + maskStride) * image.height;

    LeWriter out;
    out.u16(0); // reserved
    out.u16(1); // type: icon
    out.u16(1); // one image
    out.u8(image.width);
    out.u8(image.height);
    out.u8(kColours);
    out.u8(0);  // reserved
    out.u16(1); // planes
    out.u16(4); // bits per pixel
    out.u32(imageBytes);
    // The image data follows the directory directly, so its offset is the directory's size, 22.
    out.u32(kDirectorySize);

    out.u32(kInfoHeaderSize);
    out.u32(image.width);
    out.u32(2 * image.height); // colour bitmap and AND mask stacked
    out.u16(1);
    out.u16(4);
    out.u32(0); // BI_RGB
    out.u32((colourStride + maskStride) * image.height);
    out.u32(0);
    out.u32(0);
    out.u32(kColours);
    out.u32(0);

    for (QRgb colour : image.palette)
        out.rgbQuad(colour);
    // A positive height in the header means the rows are stored from the bottom up.
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; x += 2) {
            // The left pixel takes the high four bits. With an odd width the last byte has no
            // right pixel and its low half is zero.
            const int right = x + 1 < image.width ? image.at(x + 1, y) : 0;
            out.u8((image.at(x, y) << 4) | right);
        }
        // At a width of 20 the pixels fill 10 bytes, so two zero bytes complete the row of 12.
        for (std::uint32_t pad = (image.width + 1) / 2; pad < colourStride; ++pad)
            out.u8(0);
    }
    for (std::uint32_t byte = 0; byte < maskStride * image.height; ++byte)
        out.u8(0); // no pixel is transparent
    return out.bytes();
}

} // namespace cardgen
