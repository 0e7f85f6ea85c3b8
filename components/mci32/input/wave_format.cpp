// SPDX-License-Identifier: GPL-3.0-or-later
#include "wave_format.h"

#include <cstring>

namespace mci32 {

namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kFloat = 3;
constexpr uint16_t kExtensible = 0xfffe;

uint32_t little(std::span<const uint8_t> bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + size_t(i)];
    return value;
}

bool playableFormat(std::span<const uint8_t> chunk) {
    if (chunk.size() < 16)
        return false;
    uint16_t tag = uint16_t(little(chunk, 0, 2));
    const uint32_t channels = little(chunk, 2, 2);
    const uint32_t rate = little(chunk, 4, 4);
    const uint32_t byteRate = little(chunk, 8, 4);
    const uint32_t blockAlign = little(chunk, 12, 2);
    const uint32_t bits = little(chunk, 14, 2);
    // The extensible header names the real format in the first two bytes of its sub-format.
    if (tag == kExtensible) {
        if (chunk.size() < 40)
            return false;
        tag = uint16_t(little(chunk, 24, 2));
    }
    const bool sampleKnown = tag == kPcm ? (bits == 8 || bits == 16 || bits == 24 || bits == 32)
                                         : tag == kFloat && bits == 32;
    return sampleKnown && (channels == 1 || channels == 2) && rate >= WaveLimits::kMinRate &&
           rate <= WaveLimits::kMaxRate && blockAlign == channels * bits / 8 &&
           byteRate == rate * blockAlign;
}

} // namespace

bool isPlayableWave(std::span<const uint8_t> bytes) {
    if (bytes.size() < 12 || bytes.size() > WaveLimits::kMaxFileBytes ||
        std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return false;
    bool formatSeen = false;
    uint32_t byteRate = 0;
    uint32_t blockAlign = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = little(bytes, at + 4, 4);
        if (size > bytes.size() - at - 8)
            return false;
        const auto body = bytes.subspan(at + 8, size);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (formatSeen || !playableFormat(body))
                return false;
            formatSeen = true;
            byteRate = little(body, 8, 4);
            blockAlign = little(body, 12, 2);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // SDL reads the format first: a data chunk before it is not a file it plays. It
            // reads whole frames only, so a chunk shorter than one holds no sound at all.
            return formatSeen && size >= blockAlign &&
                   size <= uint64_t(byteRate) * WaveLimits::kMaxSeconds;
        }
        at += 8 + size + (size & 1); // chunks are padded to an even length
    }
    return false;
}

} // namespace mci32
