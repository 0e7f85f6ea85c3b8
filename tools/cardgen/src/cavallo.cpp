// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "figure_parts.h"
#include "figures.h"
#include "inks.h"

namespace cardgen {

namespace {

// Each suit rides its own horse: chestnut, white, bay and dapple grey.
QRgb horseColour(Suit suit) {
    switch (suit) {
    case Suit::Bastoni:
        return ink::brown;
    case Suit::Coppe:
        return ink::silver;
    case Suit::Denari:
        return ink::darkBrown;
    case Suit::Spade:
        return ink::grey;
    }
    return ink::brown;
}

void drawLeg(QPainter& painter, QPointF hip, QPointF knee, QPointF hoof, QRgb coat) {
    QPainterPath leg(hip);
    leg.lineTo(knee);
    leg.lineTo(hoof);
    paintStroke(painter, leg, ink::outline, 3.8 + 2 * kOutline);
    paintStroke(painter, leg, coat, 3.8);
    paintShape(painter, ellipsePath(hoof + QPointF(0, 0.6), 2.1, 1.3), ink::outline, 0.1);
}

// The horse in profile, walking to the left, with a saddle-cloth in the rider's colour.
void drawHorse(QPainter& painter, QRgb coat, QRgb cloth, QRgb trim) {
    const QRgb far = coat == ink::silver ? ink::grey : ink::darkBrown;
    drawLeg(painter, {22, 66}, {20, 77}, {17, 88}, far);
    drawLeg(painter, {44, 66}, {47, 77}, {46, 88}, far);

    QPainterPath tail({49, 57});
    tail.cubicTo({55, 57}, {54, 72}, {55.5, 80});
    paintStroke(painter, tail, ink::outline, 3.2 + 2 * kOutline);
    paintStroke(painter, tail, ink::darkBrown, 3.2);

    QPainterPath horse({15, 62});
    horse.cubicTo({13, 56}, {13, 50}, {13, 46});      // front of the neck
    horse.cubicTo({11, 48}, {8, 51}, {4.5, 51});      // jaw
    horse.cubicTo({2.5, 51}, {2.5, 47.5}, {3.5, 46}); // muzzle
    horse.cubicTo({6, 42}, {9, 37}, {11.5, 34});      // nose and forehead
    horse.lineTo(12, 30);                             // ear
    horse.lineTo(14.5, 33.5);
    horse.cubicTo({18, 36}, {21, 46}, {26, 53}); // crest of the neck
    horse.cubicTo({33, 52}, {44, 51}, {49, 55}); // back
    horse.cubicTo({52, 60}, {51, 68}, {45, 70}); // rump
    horse.cubicTo({36, 72}, {24, 72}, {18, 69}); // belly
    horse.cubicTo({15, 67}, {15, 64}, {15, 62});
    paintShape(painter, horse, coat);
    fillShape(painter, ellipsePath({10.2, 39}, 0.9, 0.9), ink::outline);
    fillShape(painter, ellipsePath({4.6, 48}, 0.55, 0.55), ink::outline);

    QPainterPath mane({12.5, 32});
    mane.cubicTo({17, 36}, {20, 45}, {24.5, 52});
    paintStroke(painter, mane, ink::outline, 2.6 + 2 * kOutline);
    paintStroke(painter, mane, ink::darkBrown, 2.6);
    paintLine(painter, {6, 44.5}, {11.5, 42}, ink::red, 1.0); // bridle
    paintLine(painter, {11.5, 42}, {13, 35}, ink::red, 1.0);

    QPainterPath saddleCloth({24, 53});
    saddleCloth.cubicTo({32, 51.5}, {39, 51.5}, {44, 53});
    saddleCloth.lineTo(45, 69);
    saddleCloth.quadTo(34, 72, 24, 69);
    saddleCloth.closeSubpath();
    paintShape(painter, saddleCloth, cloth);
    paintLine(painter, {24.5, 67.5}, {44.5, 67.5}, trim, 1.6);

    drawLeg(painter, {19, 67}, {15, 75}, {12, 80}, coat); // the raised foreleg
    drawLeg(painter, {41, 67}, {41, 78}, {39, 88}, coat);
}

// What the rider holds up: a sword or club slanting forward, a coin or cup raised high.
void drawRaisedSymbol(QPainter& painter, Suit suit, QRgb sleeve) {
    switch (suit) {
    case Suit::Bastoni:
        drawHeldSymbol(painter, suit, {46, 26}, 44, 10);
        drawArm(painter, {37, 36}, {42, 39}, {44.6, 33}, sleeve, 3.8);
        break;
    case Suit::Spade:
        drawHeldSymbol(painter, suit, {47.5, 22}, 38, 12);
        drawArm(painter, {37, 36}, {42, 40}, {44.9, 34.3}, sleeve, 3.8);
        break;
    default:
        drawArm(painter, {37, 36}, {44, 33}, {46, 25}, sleeve, 3.8);
        drawHeldSymbol(painter, suit, {47, 17}, suit == Suit::Coppe ? 18 : 14);
    }
}

} // namespace

// The knight: a rider on a four-legged horse, holding the suit's symbol aloft.
void drawCavallo(QPainter& painter, Suit suit) {
    const Attire attire = attireOf(suit);
    drawGround(painter, attire.ground);
    drawHorse(painter, horseColour(suit), attire.main, attire.second);

    // The rider sits astride: one leg shows on the near side, booted, over the cloth.
    QPainterPath leg({29, 50});
    leg.lineTo(27, 60);
    leg.lineTo(28.5, 67);
    paintStroke(painter, leg, ink::outline, 4 + 2 * kOutline);
    paintStroke(painter, leg, attire.hose, 4);
    paintShape(painter, ellipsePath({27.5, 68}, 3, 1.6), ink::darkBrown);

    QPainterPath body({28, 34});
    body.lineTo(37, 34);
    body.quadTo(39, 35, 38.5, 38);
    body.lineTo(37, 52);
    body.quadTo(31, 54, 25.5, 52);
    body.lineTo(27, 38);
    body.quadTo(26.5, 35, 28, 34);
    paintShape(painter, body, attire.main);
    paintLine(painter, {26, 46}, {37.5, 46}, ink::ochre, 1.8);
    drawArm(painter, {28, 37}, {24, 45}, {19, 46}, attire.second, 3.8); // holding the reins
    paintLine(painter, {18, 46}, {11.5, 42}, ink::darkRed, 0.6);
    paintShape(painter, ellipsePath({32.5, 33.8}, 4.5, 1.8), ink::white, kOutline * 0.7);
    drawHead(painter, {32.5, 27.5}, 4.4, attire.hair);
    drawCap(painter, {32.5, 27.5}, 4.4, attire.second);
    drawRaisedSymbol(painter, suit, attire.second);
}

} // namespace cardgen
