// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The position as text, the form the game copies and the solver reads: 4 lines of 11 card
// numbers separated by blanks, 0 for an empty cell.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tolvenare {

// Where the text is wrong (line and column from 1) and why, in Italian.
struct ParseError {
    int line = 0;
    int column = 0;
    std::string message;
};

// The 44 play cells, row by row from row 1, column 1; 0 for an empty cell.
using PositionRows = std::array<std::array<int8_t, 11>, 4>;

struct ParsedPosition {
    std::optional<PositionRows> rows;
    ParseError error; // when there are no rows
};

// Accepts exactly every card once and four empty cells; trailing blank lines are allowed.
ParsedPosition parsePosition(std::string_view text);

// The tableau of the game (rows 0..4 by columns 0..11, play cells from 1) in the input format.
std::string formatPosition(const std::array<std::array<int16_t, 12>, 5>& tavolo);

} // namespace tolvenare
