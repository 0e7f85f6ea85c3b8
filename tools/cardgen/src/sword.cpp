// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "inks.h"
#include "ribbon.h"
#include "symbols.h"

namespace cardgen {

// A straight sword, point up: blue blade with a light ridge, golden cross-guard, red grip and
// golden pommel.
void drawSword(QPainter& painter, qreal size, bool ornate) {
    // All parts scale with the height, and y grows downwards: a plain sword of size 100 has its
    // tip at -50, its guard at 23 and a blade 5 to each side.
    const qreal l = size;
    const qreal tip = -l / 2, guard = l * 0.23;
    const qreal blade = l * (ornate ? 0.055 : 0.05);

    const Ribbon ribbon(-l * 0.22, guard - l * 0.06, l * 0.1, 3);
    // The back runs go under the blade and the front runs over it, which makes the ribbon appear
    // to wind round.
    if (ornate)
        ribbon.paintBack(painter);

    paintShape(painter,
               polygonPath({{0, tip},
                            {blade, tip + blade * 3.2},
                            {blade, guard},
                            {-blade, guard},
                            {-blade, tip + blade * 3.2}}),
               ink::blue);
    paintLine(painter, {0, tip + blade * 2.5}, {0, guard - blade * 0.5}, ink::steel, blade * 0.55);
    if (ornate)
        ribbon.paintFront(painter);

    const qreal gripEnd = l * 0.43;
    const qreal grip = l * 0.03;
    paintShape(painter,
               polygonPath({{-grip, guard}, {grip, guard}, {grip, gripEnd}, {-grip, gripEnd}}),
               ink::darkRed);
    // Five slanting stripes, from 0.27 to 0.41 of the height, suggest a wound grip.
    for (qreal t = guard + l * 0.04; t < gripEnd - l * 0.01; t += l * 0.035)
        paintLine(painter, {-grip, t}, {grip, t - l * 0.015}, ink::red, kOutline * 0.6);

    // The cap keeps long plain swords apart: on the two, size 84 would give arms of 14.3 each, too
    // wide for centres 26 apart.
    const qreal span = ornate ? l * 0.2 : std::min(l * 0.17, 9.0), bar = l * 0.025;
    // The quillons curve up towards the point and end in knobs.
    const qreal rise = bar * 2.4;
    QPainterPath cross({-span, guard - rise});
    // With the control point as far below the guard line as the ends are above it, the curve's
    // middle lies exactly on that line.
    cross.quadTo({0, guard + rise}, {span, guard - rise});
    // The wider dark stroke leaves a rim of kOutline around the gold one.
    paintStroke(painter, cross, ink::outline, 2 * bar + 2 * kOutline);
    paintStroke(painter, cross, ink::gold, 2 * bar);
    paintLine(painter, {-span * 0.5, guard - rise * 0.35}, {span * 0.5, guard - rise * 0.35},
              ink::paleGold, bar * 0.5);
    for (qreal side : {-1.0, 1.0})
        paintShape(painter, ellipsePath({side * span, guard - rise}, bar * 1.3, bar * 1.3),
                   ink::gold);
    if (ornate)
        paintShape(painter, ellipsePath({0, guard}, bar * 1.2, bar * 1.2), ink::red,
                   kOutline * 0.6);
    // The plain pommel ends at 0.502 of the height, about as far below the origin as the tip is
    // above.
    const qreal pommel = l * (ornate ? 0.045 : 0.04);
    paintShape(painter, ellipsePath({0, gripEnd + pommel * 0.8}, pommel, pommel), ink::gold);
}

} // namespace cardgen
