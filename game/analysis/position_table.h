#pragma once

// The positions a search has reached, each with the click that first led to it, keyed by the
// exact position (no hash stands in for it, so no two positions are ever taken for one). It
// grows by doubling and never holds more memory, counting the moment of a doubling, than the
// limit it is given.

#include <array>
#include <cstddef>
#include <cstdint>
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
    };

    enum class Insert { added, present, full };
    // `otherBytes` tells how much of the limit the caller holds elsewhere at that moment.
    Insert insert(const Entry& entry, std::size_t limitBytes, std::size_t otherBytes);

    const Entry& operator[](uint32_t index) const { return entries_[index]; }
    uint32_t size() const { return static_cast<uint32_t>(entries_.size()); }
    std::size_t bytes() const {
        return entries_.capacity() * sizeof(Entry) + slots_.size() * sizeof(uint64_t);
    }
    // The clicks from the start to an entry.
    std::vector<int8_t> clicksTo(uint32_t index) const;

private:
    bool growSlots(std::size_t limitBytes, std::size_t otherBytes);

    std::vector<Entry> entries_;
    // Entry index + 1 (0 for an empty slot) in the low half, the key's hash in the high half, so
    // that most probes need not read the entry.
    std::vector<uint64_t> slots_;
    int bits_ = 0;
};

} // namespace tolvenare::analysis
