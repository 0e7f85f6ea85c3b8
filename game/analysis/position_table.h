#pragma once

// The positions a search has reached, each with the click that first led to it, keyed by the
// exact position (no hash stands in for it, so no two positions are ever taken for one). It
// grows by doubling and never holds more memory, counting the moment of a doubling, than the
// limit it is given.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tolvenare::analysis {

class PositionTable {
public:
    using Key = std::array<uint64_t, 4>;
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Entry {
        Key key;
        uint32_t parent; // the entry the click was made in, kNone for the start
        int8_t card;     // the click
        int8_t tier;     // the search's order of taking it up, lower first
        int8_t takenUp;  // the tier it was taken up at, kNever before
    };
    static constexpr int8_t kNever = INT8_MAX;

    enum class Insert { added, present, full };
    // `otherBytes` tells how much of the limit the caller holds elsewhere at that moment.
    // `index` is set to the entry's, added or present.
    Insert insert(const Entry& entry, std::size_t limitBytes, std::size_t otherBytes,
                  uint32_t& index);

    Entry& operator[](uint32_t index) { return chunks_[index >> kChunkBits][index & kChunkMask]; }
    const Entry& operator[](uint32_t index) const {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    uint32_t size() const { return size_; }
    std::size_t bytes() const {
        return chunks_.size() * (sizeof(Entry) << kChunkBits) + slots_.size() * sizeof(uint64_t);
    }
    // The clicks from the start to an entry.
    std::vector<int8_t> clicksTo(uint32_t index) const;

private:
    bool growSlots(std::size_t limitBytes, std::size_t otherBytes);

    // Entries live in chunks that never move, so the table grows without copying them or
    // holding them twice.
    static constexpr int kChunkBits = 14;
    static constexpr uint32_t kChunkMask = (1u << kChunkBits) - 1;
    std::vector<std::unique_ptr<Entry[]>> chunks_;
    uint32_t size_ = 0;
    // Entry index + 1 (0 for an empty slot) in the low half, the key's hash in the high half, so
    // that most probes need not read the entry.
    std::vector<uint64_t> slots_;
    int bits_ = 0;
};

} // namespace tolvenare::analysis
