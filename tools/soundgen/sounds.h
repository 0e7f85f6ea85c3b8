// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

namespace soundgen {

// The game's three sound files, byte for byte.

// "10carte.mid": "Santa Lucia" (Cottrau, 1849) as a barcarolle for flute, accordion,
// guitar, bass and strings, about a minute and a half.
std::vector<uint8_t> backgroundMusic();

// "bump.mid": a short brass fanfare for a win.
std::vector<uint8_t> winTune();

// "carta.wav": the snap of a card laid on the table, a tenth of a second.
std::vector<uint8_t> cardSnap();

} // namespace soundgen
