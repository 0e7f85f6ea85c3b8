// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "inks.h"
#include "symbols.h"

#include <QtMath>

namespace cardgen {

namespace {

// A ring of pointed rays between two radii, like a sun's.
void paintRays(QPainter& painter, int count, qreal inner, qreal outer, qreal halfAngle, QRgb fill,
               qreal phase = 0) {
    for (int i = 0; i < count; ++i) {
        // `phase` counts in steps between rays: with 12 rays a step is 30 degrees, so 0.5 puts the
        // first ray at 15 degrees, halfway between those of a ring with phase 0.
        const qreal a = 2 * M_PI * (i + phase) / count;
        // Angle 0 points straight up and angles grow clockwise, because y runs downwards.
        auto at = [](qreal angle, qreal r) { return QPointF(r * qSin(angle), -r * qCos(angle)); };
        paintShape(painter,
                   polygonPath({at(a - halfAngle, inner), at(a, outer), at(a + halfAngle, inner)}),
                   fill, kOutline * 0.5);
    }
}

// The sun's face in the middle of the coin.
void paintFace(QPainter& painter, qreal r) {
    paintShape(painter, ellipsePath({0, 0}, r, r), ink::paleGold, kOutline * 0.7);
    // The floor of 0.35 applies once r falls below about 3.2, so the eyes of small coins don't
    // vanish.
    const qreal eye = std::max(0.35, r * 0.11);
    fillShape(painter, ellipsePath({-0.36 * r, -0.2 * r}, eye, eye), ink::outline);
    fillShape(painter, ellipsePath({0.36 * r, -0.2 * r}, eye, eye), ink::outline);
    // Tiny faces keep only the eyes. A plain coin of size 14 gives r = 2.94 and stops here; one of
    // size 16 gives 3.36 and gets nose, mouth and cheeks.
    if (r < 3)
        return;
    const qreal line = std::min(0.6, r * 0.07);
    QPainterPath nose({0, -0.18 * r});
    nose.quadTo({-0.14 * r, 0.12 * r}, {0.06 * r, 0.16 * r});
    paintStroke(painter, nose, ink::ochre, line);
    QPainterPath mouth({-0.34 * r, 0.36 * r});
    mouth.quadTo({0, 0.6 * r}, {0.34 * r, 0.36 * r});
    paintStroke(painter, mouth, ink::darkRed, line);
    fillShape(painter, ellipsePath({-0.55 * r, 0.22 * r}, 0.14 * r, 0.1 * r), ink::skinShade);
    fillShape(painter, ellipsePath({0.55 * r, 0.22 * r}, 0.14 * r, 0.1 * r), ink::skinShade);
}

} // namespace

void drawCoin(QPainter& painter, qreal size, bool ornate) {
    const qreal r = size / 2;
    // Painted before the disc, which reaches 0.84 r and so hides the ray bases at 0.8 r. The half
    // angle is half the step between 24 rays, so neighbouring bases touch.
    if (ornate) // a flaming crown of rays around the coin
        paintRays(painter, 24, r * 0.8, r * 1.0, M_PI / 24, ink::red);
    // The ornate disc shrinks so that the ray tips, not its edge, reach the full size.
    const qreal coin = ornate ? r * 0.84 : r;
    paintShape(painter, ellipsePath({0, 0}, coin, coin), ink::ochre);
    const int beads = ornate ? 28 : 14;
    const qreal bead = coin * (ornate ? 0.035 : 0.055);
    for (int i = 0; i < beads; ++i) {
        const qreal a = 2 * M_PI * i / beads;
        fillShape(painter, ellipsePath({0.88 * coin * qSin(a), -0.88 * coin * qCos(a)}, bead, bead),
                  ink::paleGold);
    }
    paintShape(painter, ellipsePath({0, 0}, 0.76 * coin, 0.76 * coin), ink::gold, kOutline * 0.7);
    // The bases at 0.4 lie under the face, whose radius is 0.42, and the tips stop short of the
    // gold disc's edge at 0.76.
    paintRays(painter, 12, 0.4 * coin, 0.72 * coin, M_PI / 14, ink::red);
    if (ornate)
        paintRays(painter, 12, 0.4 * coin, 0.6 * coin, M_PI / 22, ink::ochre, 0.5);
    paintFace(painter, 0.42 * coin);
}

} // namespace cardgen
