// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card.h"

#include <QPainter>

namespace cardgen {

// The court cards: the 8 a standing page (Fante), the 9 a rider on a horse (Cavallo), the 10 a
// crowned king (Re), each on a ground of the suit's colour and holding the suit's symbol.
void drawFigure(QPainter& painter, Card card);

void drawFante(QPainter& painter, Suit suit);
void drawCavallo(QPainter& painter, Suit suit);
void drawRe(QPainter& painter, Suit suit);

} // namespace cardgen
