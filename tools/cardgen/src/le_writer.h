// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <cstdint>

namespace cardgen {

// Appends little-endian integers, the byte order of every Windows file header.
class LeWriter {
public:
    void u8(std::uint8_t v) { bytes_.append(char(v)); }
    void u16(std::uint16_t v) {
        u8(v & 0xff);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    void rgbQuad(unsigned rgb) { // stored blue, green, red, reserved
        u8(rgb & 0xff);
        u8((rgb >> 8) & 0xff);
        u8((rgb >> 16) & 0xff);
        u8(0);
    }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace cardgen
