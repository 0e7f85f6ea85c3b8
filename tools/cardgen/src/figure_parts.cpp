// SPDX-License-Identifier: GPL-3.0-or-later
#include "figure_parts.h"

#include "draw.h"
#include "inks.h"
#include "symbols.h"

namespace cardgen {

namespace {
void drawHand(QPainter& painter, QPointF at) {
    paintShape(painter, ellipsePath(at, 1.9, 1.9), ink::skin, kOutline * 0.7);
}
} // namespace

// The values follow the field order of Attire: ground, main, second, hose, hair. Clubs alone have
// a ground that differs from the tunic, in a second green.
Attire attireOf(Suit suit) {
    switch (suit) {
    case Suit::Bastoni:
        return {ink::clubGreen, ink::green, ink::red, ink::red, ink::brown};
    case Suit::Coppe:
        return {ink::red, ink::red, ink::gold, ink::blue, ink::gold};
    case Suit::Denari:
        return {ink::gold, ink::gold, ink::red, ink::green, ink::darkBrown};
    case Suit::Spade:
        return {ink::blue, ink::blue, ink::gold, ink::red, ink::ochre};
    }
    // Reached only for a value outside the four suits; all the colours are then zero.
    return {};
}

void drawGround(QPainter& painter, QRgb colour) {
    QPainterPath ground;
    ground.addRoundedRect(QRectF(4, 90, 54, 7), 1.5, 1.5);
    paintShape(painter, ground, colour);
    paintLine(painter, {6, 92.2}, {56, 92.2}, ink::white, 0.6);
}

// Every offset is a multiple of r from the face's centre c. The beard, cap and crown use the same
// measure, so they fit only when given the same c and r as the head.
void drawHead(QPainter& painter, QPointF c, qreal r, QRgb hair) {
    // The hair is wider than the face and sits lower: at r = 5 it shows 1.75 units on either side,
    // while the face rises 0.75 above it. A cap or crown covers that bare top.
    paintShape(painter, ellipsePath(c + QPointF(0, r * 0.25), r * 1.2, r * 1.1), hair);
    // The neck starts inside the face, at 0.7 r, so the face painted over it hides the upper edge.
    paintShape(painter,
               polygonPath({c + QPointF(-r * 0.35, r * 0.7), c + QPointF(r * 0.35, r * 0.7),
                            c + QPointF(r * 0.35, r * 1.5), c + QPointF(-r * 0.35, r * 1.5)}),
               ink::skin, kOutline * 0.7);
    paintShape(painter, ellipsePath(c, r * 0.85, r), ink::skin);
    const qreal eye = r * 0.13;
    for (qreal side : {-1.0, 1.0}) {
        fillShape(painter, ellipsePath(c + QPointF(side * r * 0.36, -r * 0.08), eye, eye * 1.2),
                  ink::outline);
        fillShape(painter, ellipsePath(c + QPointF(side * r * 0.5, r * 0.35), r * 0.17, r * 0.1),
                  ink::skinShade);
    }
    for (qreal side : {-1.0, 1.0}) { // brows
        QPainterPath brow(c + QPointF(side * r * 0.15, -r * 0.3));
        brow.quadTo(c + QPointF(side * r * 0.36, -r * 0.42),
                    c + QPointF(side * r * 0.58, -r * 0.3));
        paintStroke(painter, brow, ink::darkBrown, r * 0.07);
    }
    QPainterPath nose(c + QPointF(0, -r * 0.1));
    nose.quadTo(c + QPointF(-r * 0.12, r * 0.25), c + QPointF(r * 0.05, r * 0.3));
    paintStroke(painter, nose, ink::skinShade, r * 0.08);
    paintLine(painter, c + QPointF(-r * 0.22, r * 0.55), c + QPointF(r * 0.22, r * 0.55),
              ink::darkRed, r * 0.12);
}

// The outline runs from the left cheek down to the tip at 2.1 r, up to the right cheek, then back
// along the upper edge, which rises in the middle below the nose.
void drawBeard(QPainter& painter, QPointF c, qreal r, QRgb colour) {
    QPainterPath beard(c + QPointF(-r * 0.85, r * 0.15));
    beard.cubicTo(c + QPointF(-r * 0.9, r * 1.5), c + QPointF(-r * 0.3, r * 2.0),
                  c + QPointF(0, r * 2.1));
    beard.cubicTo(c + QPointF(r * 0.3, r * 2.0), c + QPointF(r * 0.9, r * 1.5),
                  c + QPointF(r * 0.85, r * 0.15));
    beard.quadTo(c + QPointF(r * 0.6, r * 0.75), c + QPointF(r * 0.25, r * 0.5));
    beard.quadTo(c + QPointF(0, r * 0.35), c + QPointF(-r * 0.25, r * 0.5));
    beard.quadTo(c + QPointF(-r * 0.6, r * 0.75), c + QPointF(-r * 0.85, r * 0.15));
    paintShape(painter, beard, colour);
    // The beard's upper edge is at about 0.43 r in the middle, so it covers the mouth drawHead
    // painted at 0.55 r. This paints another one lower down, on the beard.
    paintLine(painter, c + QPointF(-r * 0.25, r * 0.75), c + QPointF(r * 0.25, r * 0.75),
              ink::darkRed, r * 0.12);
}

// The feather is painted first so that the cap and brim cover its root.
void drawCap(QPainter& painter, QPointF c, qreal r, QRgb colour) {
    QPainterPath feather(c + QPointF(r * 0.5, -r * 0.9));
    feather.cubicTo(c + QPointF(r * 1.6, -r * 1.6), c + QPointF(r * 2.0, -r * 2.6),
                    c + QPointF(r * 1.4, -r * 3.0));
    feather.cubicTo(c + QPointF(r * 1.3, -r * 2.2), c + QPointF(r * 0.8, -r * 1.6),
                    c + QPointF(r * 0.2, -r * 1.1));
    paintShape(painter, feather, ink::white, kOutline * 0.7);
    QPainterPath cap(c + QPointF(-r * 1.25, -r * 0.45));
    cap.cubicTo(c + QPointF(-r * 1.4, -r * 1.8), c + QPointF(r * 1.3, -r * 1.9),
                c + QPointF(r * 1.3, -r * 0.45));
    cap.closeSubpath();
    paintShape(painter, cap, colour);
    QPainterPath brim;
    // The brim spans -0.75 r to -0.3 r and so hides the cap's straight lower edge at -0.45 r.
    brim.addRoundedRect(QRectF(c + QPointF(-r * 1.35, -r * 0.75), c + QPointF(r * 1.35, -r * 0.3)),
                        r * 0.2, r * 0.2);
    paintShape(painter, brim, ink::gold, kOutline * 0.7);
}

void drawCrown(QPainter& painter, QPointF c, qreal r) {
    // Negative values lie above the face's centre. At r = 5 the base is 2.75 above it, the outer
    // points 9.5 and the middle point, raised by another 0.2 r, 10.5.
    const qreal base = -r * 0.55, top = -r * 1.9;
    paintShape(painter,
               polygonPath({c + QPointF(-r * 0.95, base), c + QPointF(-r * 1.05, top),
                            c + QPointF(-r * 0.5, base - r * 0.75), c + QPointF(0, top - r * 0.2),
                            c + QPointF(r * 0.5, base - r * 0.75), c + QPointF(r * 1.05, top),
                            c + QPointF(r * 0.95, base)}),
               ink::gold);
    // One ball sits on each point. The middle one needs the same extra 0.2 r as its point in the
    // polygon above, so change both together.
    for (qreal x : {-1.05, 0.0, 1.05})
        paintShape(
            painter,
            ellipsePath(c + QPointF(x * r, top - (x == 0 ? r * 0.2 : 0)), r * 0.17, r * 0.17),
            ink::gold, kOutline * 0.5);
    // The band is slightly wider than the crown's base, so it covers the lower edge and both
    // bottom corners.
    QPainterPath band;
    band.addRect(QRectF(c + QPointF(-r * 0.98, base - r * 0.35), c + QPointF(r * 0.98, base)));
    paintShape(painter, band, ink::ochre, kOutline * 0.7);
    // The jewels are centred at half the band's height of 0.35 r, and their radius of 0.13 r
    // leaves a narrow ochre margin above and below.
    for (qreal x : {-0.55, 0.0, 0.55})
        fillShape(painter, ellipsePath(c + QPointF(x * r, base - r * 0.17), r * 0.13, r * 0.13),
                  x == 0 ? ink::red : ink::blue);
}

void drawArm(QPainter& painter, QPointF shoulder, QPointF elbow, QPointF hand, QRgb sleeve,
             qreal width) {
    QPainterPath arm(shoulder);
    arm.lineTo(elbow);
    arm.lineTo(hand);
    // An open path has no area to outline, so the border is a wider black stroke beneath the
    // sleeve. At the default width that is 5.8 under 4.2, leaving 0.8 visible on each side. The
    // hand then covers the sleeve's end.
    paintStroke(painter, arm, ink::outline, width + 2 * kOutline);
    paintStroke(painter, arm, sleeve, width);
    drawHand(painter, hand);
}

void drawHeldSymbol(QPainter& painter, Suit suit, QPointF centre, qreal size, qreal degrees) {
    // Symbols are drawn around the origin, so moving the origin puts the symbol's centre at
    // `centre`. The painter's state comes back when `placed` goes out of scope.
    Placed placed(painter, centre, degrees);
    drawSymbol(painter, suit, size);
}

} // namespace cardgen
