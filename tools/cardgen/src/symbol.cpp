// SPDX-License-Identifier: GPL-3.0-or-later
#include "symbols.h"

namespace cardgen {

// Hands the call to the suit's own routine with size and decoration unchanged, so callers such as
// drawPips need not distinguish the suits.
void drawSymbol(QPainter& painter, Suit suit, qreal size, bool ornate) {
    switch (suit) {
    case Suit::Bastoni:
        return drawClub(painter, size, ornate);
    case Suit::Coppe:
        return drawCup(painter, size, ornate);
    case Suit::Denari:
        return drawCoin(painter, size, ornate);
    case Suit::Spade:
        return drawSword(painter, size, ornate);
    }
}

} // namespace cardgen
