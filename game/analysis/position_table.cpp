// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_table.h"

#include "analysis/board.h"

#include <algorithm>

namespace tolvenare::analysis {

namespace {

constexpr int kFirstBits = 12;
// An entry index must fit below the hash bits of a slot, and at least one hash bit above it.
constexpr int kMostBits = 31;
constexpr uint64_t kKeyMask = (uint64_t{1} << Board::kKeyBits) - 1;
// Entries moved by a doubling between two looks at the clock: a few milliseconds.
constexpr uint32_t kClockEvery = 1u << 16;

uint64_t hash(const PositionTable::Key& key) {
    uint64_t h = key[0] * 0x9E3779B97F4A7C15ull;
    h ^= key[1] * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= key[2] * 0x165667B19E3779F9ull + (h >> 31);
    h ^= key[3] * 0xD6E8FEB86659FD93ull + (h >> 27);
    return h ^ (h >> 32);
}

} // namespace

// Each word carries one byte of the parent in bits 55..62 and one bit of a tier in bit 63.
PositionTable::Entry::Entry(const Key& key, uint32_t parent, int tier) {
    for (int w = 0; w < 4; ++w)
        words_[w] = key[w] | uint64_t(parent >> (8 * w) & 255) << Board::kKeyBits;
    setTier(tier);
    setTakenUp(kNever);
}

bool PositionTable::Entry::holds(const Key& key) const {
    return (((words_[0] & kKeyMask) ^ key[0]) | ((words_[1] & kKeyMask) ^ key[1]) |
            ((words_[2] & kKeyMask) ^ key[2]) | ((words_[3] & kKeyMask) ^ key[3])) == 0;
}

PositionTable::Key PositionTable::Entry::key() const {
    return {words_[0] & kKeyMask, words_[1] & kKeyMask, words_[2] & kKeyMask, words_[3] & kKeyMask};
}

uint32_t PositionTable::Entry::parent() const {
    uint32_t parent = 0;
    for (int w = 0; w < 4; ++w)
        parent |= static_cast<uint32_t>(words_[w] >> Board::kKeyBits & 255) << (8 * w);
    return parent;
}

void PositionTable::Entry::setTwoBits(int word, int value) {
    constexpr uint64_t kTop = uint64_t{1} << 63;
    words_[word] = (words_[word] & ~kTop) | uint64_t(value & 1) << 63;
    words_[word + 1] = (words_[word + 1] & ~kTop) | uint64_t(value >> 1 & 1) << 63;
}

bool PositionTable::growSlots(std::size_t otherBytes) {
    const int bits = bits_ == 0 ? kFirstBits : bits_ + 1;
    const std::size_t newBytes = (std::size_t{1} << bits) * sizeof(uint32_t);
    // Past the deadline a doubling is not begun, and one under way is given up.
    const auto late = [this] { return size_ > 0 && Clock::now() >= deadline_; };
    if (bits > kMostBits || bytes() + newBytes + otherBytes > limitBytes_ || late())
        return false;
    std::vector<uint32_t> slots(std::size_t{1} << bits);
    const std::size_t mask = slots.size() - 1;
    for (uint32_t index = 0; index < size_; ++index) {
        if (index % kClockEvery == kClockEvery - 1 && late())
            return false;
        const uint64_t h = hash((*this)[index].key());
        std::size_t i = h >> (64 - bits);
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = static_cast<uint32_t>(h << bits) | (index + 1);
    }
    slots_.swap(slots);
    bits_ = bits;
    return true;
}

void PositionTable::prefetch(const Key& key) const {
    if (bits_ != 0)
        __builtin_prefetch(&slots_[hash(key) >> (64 - bits_)]);
}

PositionTable::Insert PositionTable::insert(const Key& key, uint32_t parent, int tier,
                                            std::size_t otherBytes, uint32_t& index) {
    if (bits_ == 0 && !growSlots(otherBytes))
        return Insert::full;
    const std::size_t mask = slots_.size() - 1;
    const uint32_t indexMask = (1u << bits_) - 1;
    const uint64_t h = hash(key);
    const uint32_t tag = static_cast<uint32_t>(h << bits_);
    std::size_t i = h >> (64 - bits_);
    for (; slots_[i] != 0; i = (i + 1) & mask)
        if ((slots_[i] & ~indexMask) == tag && (*this)[(slots_[i] & indexMask) - 1].holds(key)) {
            index = (slots_[i] & indexMask) - 1;
            return Insert::present;
        }
    // Seven tenths full is the point to double; a table that may not double fills to seven
    // eighths, which also keeps every entry index + 1 below 2^bits_.
    if ((size_ + 1) * 10 > slots_.size() * 7) {
        if (growSlots(otherBytes))
            return insert(key, parent, tier, otherBytes, index);
        if ((size_ + 1) * 8 > slots_.size() * 7)
            return Insert::full;
    }
    if ((size_ & kChunkMask) == 0) {
        if (bytes() + (sizeof(Entry) << kChunkBits) + otherBytes > limitBytes_)
            return Insert::full;
        chunks_.push_back(std::make_unique_for_overwrite<Entry[]>(std::size_t{1} << kChunkBits));
    }
    index = size_++;
    (*this)[index] = Entry(key, parent, tier);
    slots_[i] = tag | size_;
    return Insert::added;
}

std::vector<int8_t> PositionTable::clicksTo(uint32_t index) const {
    // An entry keeps only its parent: the click is the one card that stands elsewhere there.
    std::vector<int8_t> clicks;
    for (uint32_t parent; (parent = (*this)[index].parent()) != kNone; index = parent) {
        const Board after = Board::fromKey((*this)[index].key());
        const Board before = Board::fromKey((*this)[parent].key());
        for (int8_t card = 1; card <= kCards; ++card)
            if (after.where(card) != before.where(card))
                clicks.push_back(card);
    }
    std::reverse(clicks.begin(), clicks.end());
    return clicks;
}

} // namespace tolvenare::analysis
