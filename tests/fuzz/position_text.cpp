// SPDX-License-Identifier: GPL-3.0-or-later
// The position text the solver reads: a position it accepts, written out again as the game's
// Ctrl+C writes it, reads back as the same position; one it refuses says where and why.

#include "rules/position_text.h"

#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tolvenare;
    const ParsedPosition parsed =
        parsePosition(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!parsed.rows) {
        if (parsed.error.line < 1 || parsed.error.column < 1 || parsed.error.message.empty())
            std::abort();
        return 0;
    }
    std::array<std::array<int16_t, 12>, 5> tavolo{};
    for (size_t riga = 0; riga < parsed.rows->size(); ++riga)
        for (size_t colonna = 0; colonna < (*parsed.rows)[riga].size(); ++colonna)
            tavolo[riga + 1][colonna + 1] = (*parsed.rows)[riga][colonna];
    const ParsedPosition again = parsePosition(formatPosition(tavolo));
    if (again.rows != parsed.rows)
        std::abort();
    return 0;
}
