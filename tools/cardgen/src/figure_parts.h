// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "card.h"

#include <QPainter>
#include <QPointF>
#include <QRgb>

namespace cardgen {

// Pieces the three court figures are built from. Each suit dresses its figures in its own
// colours, so the suit shows even where the held symbol is small.
struct Attire {
    QRgb ground; // the base the figure stands on
    QRgb main;   // tunic or cloak
    QRgb second; // sleeves, hat, lining
    QRgb hose;   // legs
    QRgb hair;
};

Attire attireOf(Suit suit);

// The coloured base under the figure's feet, across the bottom of the face.
void drawGround(QPainter& painter, QRgb colour);

// A head seen from the front: hair behind, face with eyes and mouth.
void drawHead(QPainter& painter, QPointF centre, qreal radius, QRgb hair);

// A king's beard hanging from the chin of a head drawn with drawHead.
void drawBeard(QPainter& painter, QPointF centre, qreal radius, QRgb colour);

// A page's soft cap with a feather, sitting on a head drawn with drawHead.
void drawCap(QPainter& painter, QPointF centre, qreal radius, QRgb colour);

// A golden crown with points and jewels, sitting on a head drawn with drawHead.
void drawCrown(QPainter& painter, QPointF centre, qreal radius);

// An arm as a sleeve of the given colour from shoulder to hand, ending in a hand.
void drawArm(QPainter& painter, QPointF shoulder, QPointF elbow, QPointF hand, QRgb sleeve,
             qreal width = 4.2);

// The suit's symbol in a figure's hand: centred at `centre`, `size` high, turned by `degrees`.
void drawHeldSymbol(QPainter& painter, Suit suit, QPointF centre, qreal size, qreal degrees = 0);

} // namespace cardgen
