// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "figure_parts.h"
#include "figures.h"
#include "inks.h"

namespace cardgen {

namespace {

// The king's hand shows the symbol: a sword or club as a sceptre, a coin or cup raised before
// him.
void drawRoyalSymbol(QPainter& painter, Suit suit, QRgb sleeve) {
    switch (suit) {
    case Suit::Bastoni:
        drawHeldSymbol(painter, suit, {47.5, 50}, 66);
        drawArm(painter, {39, 32}, {44, 42}, {47.5, 46}, sleeve, 4.6);
        break;
    case Suit::Spade:
        drawHeldSymbol(painter, suit, {47.5, 34}, 56);
        drawArm(painter, {39, 32}, {44, 44}, {47.5, 52.5}, sleeve, 4.6);
        break;
    default:
        drawArm(painter, {39, 32}, {45, 42}, {46, 44}, sleeve, 4.6);
        drawHeldSymbol(painter, suit, {47, 36}, suit == Suit::Coppe ? 22 : 17);
    }
}

} // namespace

// The king: crowned and bearded, standing in a long robe under a wide cloak with an ermine
// collar.
void drawRe(QPainter& painter, Suit suit) {
    const Attire attire = attireOf(suit);
    drawGround(painter, attire.ground);

    paintShape(painter, ellipsePath({26, 89.5}, 3.4, 1.6), ink::darkBrown);
    paintShape(painter, ellipsePath({36, 89.5}, 3.4, 1.6), ink::darkBrown);

    QPainterPath cloak({24, 28});
    cloak.lineTo(38, 28);
    cloak.cubicTo({44, 30}, {46, 50}, {54, 89});
    cloak.quadTo(31, 92, 8, 89);
    cloak.cubicTo({16, 50}, {18, 30}, {24, 28});
    paintShape(painter, cloak, attire.main);

    // The robe shows between the cloak's edges, its hem above the shoes.
    QPainterPath robe({27, 31});
    robe.lineTo(35, 31);
    robe.lineTo(41, 88);
    robe.quadTo(31, 90, 21, 88);
    robe.closeSubpath();
    paintShape(painter, robe, attire.second);
    painter.save();
    painter.setClipPath(robe);
    painter.fillRect(QRectF(20, 47, 22, 3), QColor::fromRgb(ink::ochre));
    paintLine(painter, {31, 50}, {31, 90}, ink::gold, 1.6);
    painter.restore();
    outlineShape(painter, robe);

    painter.save();
    painter.setClipPath(cloak);
    for (qreal side : {-1.0, 1.0}) { // folds falling from the shoulders
        QPainterPath fold({31 + side * 9, 36});
        fold.quadTo({31 + side * 13, 60}, {31 + side * 17, 88});
        paintStroke(painter, fold, ink::shadeOf(attire.main), 0.9);
    }
    paintLine(painter, {8, 87.5}, {54, 87.5}, ink::gold, 1.6);
    painter.restore();

    // Ermine edges the cloak where it opens over the robe.
    for (qreal side : {-1.0, 1.0}) {
        const QPointF top(31 + side * 4.5, 31), bottom(31 + side * 10.3, 88);
        paintLine(painter, top, bottom, ink::outline, 2.4 + 2 * kOutline);
        paintLine(painter, top, bottom, ink::white, 2.4);
        for (qreal t = 0.12; t < 1; t += 0.16)
            fillShape(painter, ellipsePath(top + (bottom - top) * t, 0.45, 0.8), ink::outline);
    }

    drawArm(painter, {23, 32}, {18, 44}, {21, 51}, attire.main, 4.6);
    drawRoyalSymbol(painter, suit, attire.main);

    // Ermine: white with black tails across the shoulders.
    QPainterPath collar({20, 32});
    collar.quadTo(31, 25, 42, 32);
    collar.quadTo(31, 38, 20, 32);
    paintShape(painter, collar, ink::white);
    for (qreal x : {24.0, 29.0, 34.0, 38.5})
        fillShape(painter, ellipsePath({x, 32.5}, 0.55, 0.9), ink::outline);

    drawHead(painter, {31, 21}, 5.2, attire.hair);
    drawBeard(painter, {31, 21}, 5.2, ink::silver);
    drawCrown(painter, {31, 21}, 5.2);
}

} // namespace cardgen
