// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card.h"

#include <QPainter>

namespace cardgen {

// The faces of the values 1 to 7: the ace's one large symbol, or as many symbols as the value
// in the traditional layout of the suit.
void drawPips(QPainter& painter, Card card);

} // namespace cardgen
