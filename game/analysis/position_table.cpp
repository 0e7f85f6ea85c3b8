// SPDX-License-Identifier: GPL-3.0-or-later
#include "analysis/position_table.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tolvenare::analysis {

namespace {

constexpr int kFirstBits = 12;
// An entry index must fit below the hash bits of a slot, and at least one hash bit above it.
constexpr int kMostBits = 31;
// Entries moved by a doubling between two looks at the clock: a few milliseconds.
constexpr uint32_t kClockEvery = 1u << 16;
// How many entries ahead a doubling fetches the slot an entry goes to.
constexpr uint32_t kAhead = 16;

} // namespace

uint8_t PositionTable::backMove(const Board& after, const Move& move) {
    // Of the four gaps, the cell left is one, so at most three lie below it: counted in three
    // steps rather than by std::popcount, a library call on plain x86-64.
    uint64_t below = after.gaps() & ((uint64_t{1} << move.from) - 1);
    int count = 0;
    for (int step = 0; step < 3; ++step) {
        count += below != 0 ? 1 : 0;
        below &= below - 1;
    }
    return static_cast<uint8_t>(move.card * 4 + count);
}

PositionTable::PositionTable(const PositionCode& code, std::size_t limitBytes,
                             Clock::time_point deadline)
    : code_(code), words_(code.words()), limitBytes_(limitBytes), deadline_(deadline) {}

PositionTable::Key PositionTable::key(uint32_t index) const {
    Key key{};
    std::copy_n(keyAt(index), words_, key.begin());
    return key;
}

bool PositionTable::holds(uint32_t index, const Key& key) const {
    const uint32_t* words = keyAt(index);
    uint32_t differ = 0;
    for (int w = 0; w < words_; ++w)
        differ |= words[w] ^ key[w];
    return differ == 0;
}

uint64_t PositionTable::hash(const Key& key) const {
    uint64_t h = 0;
    for (int w = 0; w < words_; w += 2) {
        h ^= (key[w] | uint64_t{key[w + 1]} << 32) * 0x9E3779B97F4A7C15ull;
        h = std::rotl(h, 29) * 0xC2B2AE3D27D4EB4Full;
    }
    return h ^ (h >> 32);
}

std::size_t PositionTable::find(const Key& key, uint64_t h, uint32_t& index) const {
    const std::size_t mask = slots_.size() - 1;
    const uint32_t indexMask = (1u << bits_) - 1;
    const uint32_t tag = static_cast<uint32_t>(h << bits_);
    std::size_t i = h >> (64 - bits_);
    for (; slots_[i] != 0; i = (i + 1) & mask)
        if ((slots_[i] & ~indexMask) == tag && holds((slots_[i] & indexMask) - 1, key)) {
            index = (slots_[i] & indexMask) - 1;
            return i;
        }
    return i;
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
    // The entries are read in order, their slots at random: each slot is fetched while the
    // entries kAhead before it go in.
    std::array<uint64_t, kAhead> hashes;
    const auto fetch = [&](uint32_t index) {
        const uint64_t h = hash(key(index));
        __builtin_prefetch(&slots[h >> (64 - bits)], 1);
        hashes[index % kAhead] = h;
    };
    for (uint32_t index = 0; index < std::min(size_, kAhead); ++index)
        fetch(index);
    for (uint32_t index = 0; index < size_; ++index) {
        if (index % kClockEvery == kClockEvery - 1 && late())
            return false;
        const uint64_t h = hashes[index % kAhead];
        if (index + kAhead < size_)
            fetch(index + kAhead);
        std::size_t i = h >> (64 - bits);
        while (slots[i] != 0)
            i = (i + 1) & mask;
        slots[i] = static_cast<uint32_t>(h << bits) | (index + 1);
    }
    slots_.swap(slots);
    bits_ = bits;
    return true;
}

void PositionTable::prefetch(uint64_t hash) const {
    if (bits_ != 0)
        __builtin_prefetch(&slots_[hash >> (64 - bits_)]);
}

PositionTable::Insert PositionTable::insert(const Key& key, uint64_t h, uint8_t back, int tier,
                                            std::size_t otherBytes, uint32_t& index) {
    if (bits_ == 0 && !growSlots(otherBytes))
        return Insert::full;
    const std::size_t i = find(key, h, index);
    if (slots_[i] != 0)
        return Insert::present;
    // Seven tenths full is the point to double; a table that may not double fills to seven
    // eighths, which also keeps every entry index + 1 below 2^bits_.
    if ((size_ + 1) * 10 > slots_.size() * 7) {
        if (growSlots(otherBytes))
            return insert(key, h, back, tier, otherBytes, index);
        if ((size_ + 1) * 8 > slots_.size() * 7)
            return Insert::full;
    }
    if ((size_ & kChunkMask) == 0) {
        if (bytes() + chunkBytes() + otherBytes > limitBytes_)
            return Insert::full;
        const std::size_t entries = std::size_t{1} << kChunkBits;
        chunks_.push_back({std::make_unique_for_overwrite<uint32_t[]>(entries * words_),
                           std::make_unique_for_overwrite<uint16_t[]>(entries)});
    }
    index = size_++;
    std::copy_n(key.begin(), words_,
                &chunks_[index >> kChunkBits].keys[(index & kChunkMask) * words_]);
    chunks_[index >> kChunkBits].meta[index & kChunkMask] =
        static_cast<uint16_t>(back | tier << 8 | kNever << 10 | kNever << 12);
    slots_[i] = static_cast<uint32_t>(h << bits_) | size_;
    return Insert::added;
}

bool PositionTable::lookup(const Key& key, uint64_t h, uint32_t& index) const {
    return bits_ != 0 && slots_[find(key, h, index)] != 0;
}

} // namespace tolvenare::analysis
