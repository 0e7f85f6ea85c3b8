// SPDX-License-Identifier: GPL-3.0-or-later
#include "rules/carte.h"

namespace tolvenare {

std::string nomeDellaCarta(int16_t n) {
    static const char* const semi[] = {"Bastoni", "Coppe", "Denari", "Spade"};
    const char* seme = semi[(n - 1) / 10];
    const int valore = (n - 1) % 10 + 1;
    if (valore == 1)
        return std::string("Asso di ") + seme;
    return " " + std::to_string(valore) + " di " + seme;
}

} // namespace tolvenare
