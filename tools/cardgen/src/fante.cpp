// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "figure_parts.h"
#include "figures.h"
#include "inks.h"

namespace cardgen {

namespace {

// Decides when drawFante paints the right arm and symbol: after the head for these suits, before
// the collar and head for the others.
bool isLong(Suit suit) {
    return suit == Suit::Bastoni || suit == Suit::Spade;
}

// Clubs and swords rest upright in the page's right hand; coins and cups he lifts in it.
void drawRightArmWithSymbol(QPainter& painter, Suit suit, QRgb sleeve) {
    if (suit == Suit::Bastoni) {
        // The symbol goes first so that the hand closes over it. The club is 62 long and centred
        // at y = 58, so it runs from 27 to 89 and passes under the hand at 47.
        drawHeldSymbol(painter, suit, {47, 58}, 62);
        drawArm(painter, {39.5, 31}, {44, 41}, {47, 47}, sleeve);
    } else if (suit == Suit::Spade) {
        drawHeldSymbol(painter, suit, {47, 37}, 54);
        drawArm(painter, {39.5, 31}, {43, 43}, {47, 54.5}, sleeve);
    } else {
        // Here the symbol comes last and covers part of the hand: a cup 21 high centred at y = 34
        // reaches down to 44.5, past the hand's centre at 44.
        drawArm(painter, {39.5, 31}, {46, 40}, {47, 44}, sleeve);
        drawHeldSymbol(painter, suit, {47, 34}, suit == Suit::Coppe ? 21 : 16);
    }
}

} // namespace

// The page: a young man standing on two legs, in a belted tunic and a feathered cap.
void drawFante(QPainter& painter, Suit suit) {
    const Attire attire = attireOf(suit);
    drawGround(painter, attire.ground);

    // The legs start at y = 60, above the tunic's hem, so the tunic painted next hides their tops.
    for (qreal x : {25.0, 32.5}) {
        paintShape(painter, polygonPath({{x, 60}, {x + 4.8, 60}, {x + 4.3, 88}, {x + 0.5, 88}}),
                   attire.hose);
    }
    paintShape(painter, ellipsePath({25.2, 89}, 3.6, 1.7), ink::darkBrown);
    paintShape(painter, ellipsePath({37.6, 89}, 3.6, 1.7), ink::darkBrown);

    QPainterPath tunic({24, 28});
    tunic.lineTo(38, 28);
    tunic.quadTo(41, 29, 41, 33);
    tunic.lineTo(38, 45);
    tunic.lineTo(43, 63);
    tunic.quadTo(31, 67, 19, 63);
    tunic.lineTo(24, 45);
    tunic.lineTo(21, 33);
    tunic.quadTo(21, 29, 24, 28);
    paintShape(painter, tunic, attire.main);
    // The stripe, pleats, belt and hem are drawn past the tunic's edges and cut off by this clip.
    // The belt, for example, runs from x = 20 to 42 though the waist is only 14 wide.
    painter.save();
    painter.setClipPath(tunic);
    paintLine(painter, {31, 30}, {31, 66}, attire.second, 2.2);
    for (qreal side : {-1.0, 1.0}) { // pleats of the skirt
        paintLine(painter, {31 + side * 4, 48}, {31 + side * 6.5, 64}, ink::shadeOf(attire.main),
                  0.8);
    }
    painter.fillRect(QRectF(20, 44, 22, 3), QColor::fromRgb(ink::ochre));
    paintLine(painter, {18, 62.5}, {44, 62.5}, ink::gold, 1.4);
    painter.restore();
    // The details have covered the inner half of the first outline, so it is drawn again once the
    // clip is gone.
    outlineShape(painter, tunic);
    paintShape(painter, ellipsePath({31, 45.5}, 1.7, 1.7), ink::gold, kOutline * 0.6);

    drawArm(painter, {22.5, 31}, {19, 42}, {20.5, 52}, attire.second);
    if (!isLong(suit))
        drawRightArmWithSymbol(painter, suit, attire.second);
    // The collar lies over the tunic's neckline and under the head. The neck drawn by drawHead
    // ends at y = 28.5, the collar's centre.
    paintShape(painter, ellipsePath({31, 28.5}, 5.5, 2.2), ink::white, kOutline * 0.7);
    drawHead(painter, {31, 21}, 5, attire.hair);
    drawCap(painter, {31, 21}, 5, attire.second);
    if (isLong(suit))
        drawRightArmWithSymbol(painter, suit, attire.second);
}

} // namespace cardgen
