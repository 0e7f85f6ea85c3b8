#pragma once

// The set of positions a search has reached, keyed by the exact position (no hash stands in
// for it, so no two positions are ever taken for one). It grows by doubling and never holds more
// memory, counting the moment of a doubling, than the limit it is given.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tolvenare::analysis {

class PositionTable {
public:
    using Key = std::array<uint64_t, 4>; // never all zero: two cards cannot share cell 0

    // `otherBytes` tells how much of the limit the caller holds elsewhere at that moment.
    enum class Insert { added, present, full };
    Insert insert(const Key& key, std::size_t limitBytes, std::size_t otherBytes);

    std::size_t bytes() const { return slots_.size() * sizeof(Key); }
    std::size_t size() const { return count_; }

private:
    bool grow(std::size_t limitBytes, std::size_t otherBytes);

    std::vector<Key> slots_;
    std::size_t count_ = 0;
    int bits_ = 0;
};

} // namespace tolvenare::analysis
