// SPDX-License-Identifier: GPL-3.0-or-later
#include "pips.h"

#include "draw.h"
#include "symbols.h"

#include <cassert>
#include <vector>

namespace cardgen {

namespace {

// Places the suit symbols of the number cards from fixed tables. drawPips picks a layout by suit
// and value, then moves the painter to each pip and draws the symbol there at the layout's size.
// Positions are symbol centres in card units, arranged about (31, 50), and pips are painted in
// list order.
struct Pip {
    qreal x, y;
    qreal degrees = 0;
};

struct Layout {
    qreal size; // symbol height in card units
    std::vector<Pip> pips;
};

// Coins and cups stand in rows and columns.
Layout roundLayout(int value, bool cups) {
    switch (value) {
    case 1:
        return {cups ? 74.0 : 56.0, {{31, 50}}};
    case 2:
        return {cups ? 42.0 : 34.0, {{31, 26}, {31, 74}}};
    case 3:
        return {cups ? 32.0 : 26.0, {{16, 20}, {31, 50}, {46, 80}}};
    case 4:
        return {cups ? 32.0 : 24.0, {{16, 24}, {46, 24}, {16, 76}, {46, 76}}};
    case 5:
        return {cups ? 28.0 : 24.0, {{16, 18}, {46, 18}, {31, 50}, {16, 82}, {46, 82}}};
    case 6:
        return {cups ? 29.0 : 22.0, {{17, 17}, {45, 17}, {17, 50}, {45, 50}, {17, 83}, {45, 83}}};
    case 7:
        // The rows lie 23.5 to 25 units apart, so a cup 21 high still clears the row below.
        return {cups ? 21.0 : 20.0,
                {{17, 13.5}, {45, 13.5}, {31, 37}, {17, 62}, {45, 62}, {17, 86.5}, {45, 86.5}}};
    }
    assert(false);
    return {};
}

// Clubs and swords stand upright, cross, or lie across the middle.
Layout longLayout(int value) {
    switch (value) {
    case 1:
        // Centred on 50, a height of 92 runs from 4 to 96.
        return {92, {{31, 50}}};
    case 2:
        return {84, {{18, 50}, {44, 50}}};
    case 3:
        // 150 and 210 are 30 degrees either side of upside down. The upright one comes last and so
        // lies on top.
        return {80, {{31, 50, 150}, {31, 50, 210}, {31, 50}}}; // the crossed pair points down
    case 4:
        return {42, {{19, 26}, {43, 26}, {19, 74}, {43, 74}}};
    case 5:
        // The upright rows end at 39 and resume at 61, leaving 22 units for the symbol lying
        // across.
        return {36, {{19, 21}, {43, 21}, {31, 50, 90}, {19, 79}, {43, 79}}};
    case 6:
        return {42, {{12, 26}, {31, 26}, {50, 26}, {12, 74}, {31, 74}, {50, 74}}};
    case 7:
        return {36, {{12, 21}, {31, 21}, {50, 21}, {31, 50, 90}, {12, 79}, {31, 79}, {50, 79}}};
    }
    assert(false);
    return {};
}

} // namespace

void drawPips(QPainter& painter, Card card) {
    assert(card.value >= 1 && card.value <= 7);
    const bool round = card.suit == Suit::Coppe || card.suit == Suit::Denari;
    const Layout layout =
        round ? roundLayout(card.value, card.suit == Suit::Coppe) : longLayout(card.value);
    const bool ace = card.value == 1;
    for (const Pip& pip : layout.pips) {
        // A named object, so it lives until the symbol is drawn and ends before the next pip.
        Placed placed(painter, {pip.x, pip.y}, pip.degrees);
        drawSymbol(painter, card.suit, layout.size, ace);
    }
}

} // namespace cardgen
