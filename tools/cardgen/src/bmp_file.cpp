// SPDX-License-Identifier: GPL-3.0-or-later
#include "bmp_file.h"

#include "le_writer.h"

#include <cassert>

namespace cardgen {

namespace {
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPixelsPerMetre = 3780; // 96 dpi
} // namespace

QByteArray bmpFile(const IndexedImage& image) {
    assert(!image.palette.empty() && image.palette.size() <= 256);
    const std::uint32_t stride = (image.width + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * image.height;
    const std::uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * image.palette.size();

    LeWriter out;
    out.u8('B');
    out.u8('M');
    out.u32(pixelOffset + pixelBytes);
    out.u32(0); // reserved
    out.u32(pixelOffset);

    out.u32(kInfoHeaderSize);
    out.u32(image.width);
    out.u32(image.height); // positive: rows stored bottom-up
    out.u16(1);            // planes
    out.u16(8);            // bits per pixel
    out.u32(0);            // BI_RGB
    out.u32(pixelBytes);
    out.u32(kPixelsPerMetre);
    out.u32(kPixelsPerMetre);
    out.u32(image.palette.size()); // colours used
    out.u32(0);                    // all colours important

    for (QRgb colour : image.palette)
        out.rgbQuad(colour);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x)
            out.u8(image.at(x, y));
        for (std::uint32_t pad = image.width; pad < stride; ++pad)
            out.u8(0);
    }
    return out.bytes();
}

} // namespace cardgen
