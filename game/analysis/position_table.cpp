#include "analysis/position_table.h"

#include <algorithm>

namespace tolvenare::analysis {

namespace {

constexpr int kFirstBits = 12;

uint64_t hash(const PositionTable::Key& key) {
    uint64_t h = key[0] * 0x9E3779B97F4A7C15ull;
    h ^= key[1] * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= key[2] * 0x165667B19E3779F9ull + (h >> 31);
    h ^= key[3] * 0xD6E8FEB86659FD93ull + (h >> 27);
    return h ^ (h >> 32);
}

bool same(const PositionTable::Key& a, const PositionTable::Key& b) {
    return ((a[0] ^ b[0]) | (a[1] ^ b[1]) | (a[2] ^ b[2]) | (a[3] ^ b[3])) == 0;
}

} // namespace

bool PositionTable::growSlots(std::size_t limitBytes, std::size_t otherBytes) {
    const int bits = bits_ == 0 ? kFirstBits : bits_ + 1;
    const std::size_t newBytes = (std::size_t{1} << bits) * sizeof(uint64_t);
    if (bytes() + newBytes + otherBytes > limitBytes)
        return false;
    std::vector<uint64_t> slots(std::size_t{1} << bits);
    const std::size_t mask = slots.size() - 1;
    for (uint32_t index = 0; index < size_; ++index) {
        const uint64_t h = hash((*this)[index].key);
        std::size_t i = h >> (64 - bits);
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = (h << 32) | (index + 1);
    }
    slots_.swap(slots);
    bits_ = bits;
    return true;
}

PositionTable::Insert PositionTable::insert(const Entry& entry, std::size_t limitBytes,
                                            std::size_t otherBytes, uint32_t& index) {
    if (bits_ == 0 && !growSlots(limitBytes, otherBytes))
        return Insert::full;
    const std::size_t mask = slots_.size() - 1;
    const uint64_t h = hash(entry.key);
    const uint64_t tag = h << 32;
    std::size_t i = h >> (64 - bits_);
    for (; slots_[i] != 0; i = (i + 1) & mask)
        if ((slots_[i] & ~uint64_t{UINT32_MAX}) == tag &&
            same((*this)[static_cast<uint32_t>((slots_[i] & UINT32_MAX) - 1)].key, entry.key)) {
            index = static_cast<uint32_t>((slots_[i] & UINT32_MAX) - 1);
            return Insert::present;
        }
    // Seven tenths full is the point to double; a table that may not double fills to seven
    // eighths.
    if ((size_ + 1) * 10 > slots_.size() * 7) {
        if (growSlots(limitBytes, otherBytes))
            return insert(entry, limitBytes, otherBytes, index);
        if ((size_ + 1) * 8 > slots_.size() * 7)
            return Insert::full;
    }
    if ((size_ & kChunkMask) == 0) {
        if (bytes() + (sizeof(Entry) << kChunkBits) + otherBytes > limitBytes)
            return Insert::full;
        chunks_.push_back(std::make_unique_for_overwrite<Entry[]>(std::size_t{1} << kChunkBits));
    }
    index = size_++;
    (*this)[index] = entry;
    slots_[i] = tag | size_;
    return Insert::added;
}

std::vector<int8_t> PositionTable::clicksTo(uint32_t index) const {
    std::vector<int8_t> clicks;
    for (; (*this)[index].parent != kNone; index = (*this)[index].parent)
        clicks.push_back((*this)[index].card);
    std::reverse(clicks.begin(), clicks.end());
    return clicks;
}

} // namespace tolvenare::analysis
