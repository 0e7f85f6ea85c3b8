// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The positions a search has reached, each with the click it was first reached by, keyed by the
// exact position (a PositionCode key: no hash stands in for it, so no two positions are ever
// taken for one). It grows by doubling and never holds more memory, counting the moment of a
// doubling, than the limit it is given; past its deadline it no longer doubles, since a
// doubling late in a large search takes a good part of a second.

#include "analysis/position_code.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolvenare::analysis {

class PositionTable {
public:
    using Key = PositionCode::Key;
    static constexpr int kNever = 3;

    using Clock = std::chrono::steady_clock;
    PositionTable(const PositionCode& code, std::size_t limitBytes, Clock::time_point deadline);

    // The click `move` that led to `after`, in a byte: its card times 4 plus the number of the
    // cell it came from among the gaps of `after`. kStart for the start, reached by none.
    static uint8_t backMove(const Board& after, const Move& move);
    static constexpr uint8_t kStart = 0;
    // For a position reached from another that differs from it only in the order of the aces of
    // column 1, which has one gap, by clicks on those aces.
    static constexpr uint8_t kReordered = 1;

    // What the table files `key` under, worked out once for prefetch() and insert().
    uint64_t hash(const Key& key) const;

    enum class Insert { added, present, full };
    // `back` is the backMove() that reached the position from one already in the table.
    // `otherBytes` tells how much of the limit the caller holds elsewhere at that moment.
    // `index` is set to the entry's, added or present.
    Insert insert(const Key& key, uint64_t hash, uint8_t back, int tier, std::size_t otherBytes,
                  uint32_t& index);

    // Starts loading the slot where the key of `hash` would be looked up, so that insert()
    // finds it cached.
    void prefetch(uint64_t hash) const;

    const PositionCode& code() const { return code_; }
    Key key(uint32_t index) const;
    // The search's order of taking it up, lower first: 0..2.
    int tier(uint32_t index) const { return meta(index) >> 8 & 3; }
    // The tier it was taken up at, kNever before.
    int takenUp(uint32_t index) const { return meta(index) >> 10 & 3; }
    // The tier at which it is to be taken up again though taken up already, kNever for none.
    int waiting(uint32_t index) const { return meta(index) >> 12 & 3; }
    void setTier(uint32_t index, int tier) { setMeta(index, 8, tier); }
    void setTakenUp(uint32_t index, int tier) { setMeta(index, 10, tier); }
    void setWaiting(uint32_t index, int tier) { setMeta(index, 12, tier); }
    // Whether it was taken up as a class (see kReordered) rather than as itself.
    bool wholeClass(uint32_t index) const { return (meta(index) >> 14 & 1) != 0; }
    void setWholeClass(uint32_t index) { setMeta(index, 14, 1); }

    uint32_t size() const { return size_; }
    std::size_t bytes() const {
        return chunks_.size() * chunkBytes() + slots_.size() * sizeof(uint32_t);
    }
    // The backMove() that first reached an entry.
    uint8_t back(uint32_t index) const { return meta(index) & 255; }
    // Whether the table holds `key` (of `hash`); `index` is set to its entry when it does.
    bool lookup(const Key& key, uint64_t hash, uint32_t& index) const;

private:
    // Entries live in chunks that never move, so the table grows without copying them or
    // holding them twice: the key's words, and two bytes of what the search keeps with it.
    static constexpr int kChunkBits = 14;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    struct Chunk {
        std::unique_ptr<uint32_t[]> keys;
        // The backMove() that first reached the position in bits 0..7, the tier in bits 8..9,
        // the tier taken up at in bits 10..11, the tier it waits for in bits 12..13 and whether
        // it was taken up as a class in bit 14.
        std::unique_ptr<uint16_t[]> meta;
    };

    std::size_t chunkBytes() const {
        return (static_cast<std::size_t>(words_) * sizeof(uint32_t) + sizeof(uint16_t))
               << kChunkBits;
    }
    const uint32_t* keyAt(uint32_t index) const {
        return &chunks_[index >> kChunkBits].keys[(index & kChunkMask) * words_];
    }
    uint16_t meta(uint32_t index) const {
        return chunks_[index >> kChunkBits].meta[index & kChunkMask];
    }
    void setMeta(uint32_t index, int shift, int value) {
        uint16_t& meta = chunks_[index >> kChunkBits].meta[index & kChunkMask];
        meta = static_cast<uint16_t>((meta & ~(3 << shift)) | value << shift);
    }
    bool holds(uint32_t index, const Key& key) const;
    // Where `key` stands, or where it would go; `index` is set when it stands there.
    std::size_t find(const Key& key, uint64_t h, uint32_t& index) const;
    bool growSlots(std::size_t otherBytes);

    PositionCode code_;
    int words_;
    std::size_t limitBytes_;
    Clock::time_point deadline_;

    std::vector<Chunk> chunks_;
    uint32_t size_ = 0;
    // 2^bits_ slots of 32 bits: entry index + 1 (0 for an empty slot) in the low bits_ bits, as
    // many bits of the key's hash above them, so that most probes need not read the entry.
    std::vector<uint32_t> slots_;
    int bits_ = 0;
};

} // namespace tolvenare::analysis
