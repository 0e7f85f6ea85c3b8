// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The positions a search has reached, each with the position it was first reached from, keyed
// by the exact position (no hash stands in for it, so no two positions are ever taken for one).
// It grows by doubling and never holds more memory, counting the moment of a doubling, than the
// limit it is given; past its deadline it no longer doubles, since a doubling late in a large
// search takes a good part of a second.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolvenare::analysis {

class PositionTable {
public:
    using Key = std::array<uint64_t, 4>; // a Board::key(): only the low Board::kKeyBits of a word
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr int kNever = 3;

    // 32 bytes: the key, with the parent and the two tiers in the free top bits of its words.
    class Entry {
    public:
        Entry() = default;
        Entry(const Key& key, uint32_t parent, int tier);

        bool holds(const Key& key) const;
        Key key() const;
        // The entry the position was first reached from, kNone for the start.
        uint32_t parent() const;
        // The search's order of taking it up, lower first: 0..2.
        int tier() const { return static_cast<int>(words_[0] >> 63 | words_[1] >> 63 << 1); }
        // The tier it was taken up at, kNever before.
        int takenUp() const { return static_cast<int>(words_[2] >> 63 | words_[3] >> 63 << 1); }
        void setTier(int tier) { setTwoBits(0, tier); }
        void setTakenUp(int tier) { setTwoBits(2, tier); }

    private:
        void setTwoBits(int word, int value);
        Key words_; // left uninitialised in a new chunk: every entry is written before use
    };

    using Clock = std::chrono::steady_clock;
    PositionTable(std::size_t limitBytes, Clock::time_point deadline)
        : limitBytes_(limitBytes), deadline_(deadline) {}

    enum class Insert { added, present, full };
    // `otherBytes` tells how much of the limit the caller holds elsewhere at that moment.
    // `index` is set to the entry's, added or present.
    Insert insert(const Key& key, uint32_t parent, int tier, std::size_t otherBytes,
                  uint32_t& index);

    // Starts loading the slot where `key` would be looked up, so that insert() finds it cached.
    void prefetch(const Key& key) const;

    Entry& operator[](uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
    const Entry& operator[](uint32_t index) const {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    uint32_t size() const { return size_; }
    std::size_t bytes() const {
        return chunks_.size() * (sizeof(Entry) << kChunkBits) + slots_.size() * sizeof(uint32_t);
    }
    // The clicks from the start to an entry.
    std::vector<int8_t> clicksTo(uint32_t index) const;

private:
    bool growSlots(std::size_t otherBytes);

    std::size_t limitBytes_;
    Clock::time_point deadline_;

    // Entries live in chunks that never move, so the table grows without copying them or
    // holding them twice.
    static constexpr int kChunkBits = 14;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    uint32_t size_ = 0;
    // 2^bits_ slots of 32 bits: entry index + 1 (0 for an empty slot) in the low bits_ bits, as
    // many bits of the key's hash above them, so that most probes need not read the entry.
    std::vector<uint32_t> slots_;
    int bits_ = 0;
};

} // namespace tolvenare::analysis
