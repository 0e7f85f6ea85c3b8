#include "analysis/position_table.h"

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

bool empty(const PositionTable::Key& slot) {
    return (slot[0] | slot[1] | slot[2] | slot[3]) == 0;
}

} // namespace

bool PositionTable::grow(std::size_t limitBytes, std::size_t otherBytes) {
    const int bits = bits_ == 0 ? kFirstBits : bits_ + 1;
    const std::size_t newBytes = (std::size_t{1} << bits) * sizeof(Key);
    if (bytes() + newBytes + otherBytes > limitBytes)
        return false;
    std::vector<Key> old(std::size_t{1} << bits);
    old.swap(slots_);
    bits_ = bits;
    const std::size_t mask = slots_.size() - 1;
    for (const Key& key : old) {
        if (empty(key))
            continue;
        std::size_t i = hash(key) >> (64 - bits_);
        while (!empty(slots_[i]))
            i = (i + 1) & mask;
        slots_[i] = key;
    }
    return true;
}

PositionTable::Insert PositionTable::insert(const Key& key, std::size_t limitBytes,
                                            std::size_t otherBytes) {
    if (bits_ == 0 && !grow(limitBytes, otherBytes))
        return Insert::full;
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash(key) >> (64 - bits_);
    for (; !empty(slots_[i]); i = (i + 1) & mask)
        if (slots_[i] == key)
            return Insert::present;
    // Half full is the point to double; a table that may not double fills to seven eighths.
    if ((count_ + 1) * 2 > slots_.size()) {
        if (grow(limitBytes, otherBytes))
            return insert(key, limitBytes, otherBytes);
        if ((count_ + 1) * 8 > slots_.size() * 7)
            return Insert::full;
    }
    slots_[i] = key;
    ++count_;
    return Insert::added;
}

} // namespace tolvenare::analysis
