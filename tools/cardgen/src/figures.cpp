// SPDX-License-Identifier: GPL-3.0-or-later
#include "figures.h"

#include <cassert>

namespace cardgen {

void drawFigure(QPainter& painter, Card card) {
    switch (card.value) {
    case 8:
        return drawFante(painter, card.suit);
    case 9:
        return drawCavallo(painter, card.suit);
    case 10:
        return drawRe(painter, card.suit);
    }
    // renderFace sends only values above 7 here. In a build without asserts, a value other than 8,
    // 9 or 10 draws nothing.
    assert(false && "not a court card");
}

} // namespace cardgen
