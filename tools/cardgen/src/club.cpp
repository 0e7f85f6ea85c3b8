// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "inks.h"
#include "ribbon.h"
#include "symbols.h"

#include <QtMath>

#include <vector>

namespace cardgen {

namespace {

// A cut-off side branch: a short green stump with its red cut face.
void paintStub(QPainter& painter, QPointF root, qreal side, qreal length, qreal width) {
    const QPointF tip = root + QPointF(side * length * 0.8, -length * 0.6);
    const QPointF across(width * 0.35, width * 0.45 * side);
    paintShape(painter, polygonPath({root - across, tip - across, tip + across, root + across}),
               ink::clubGreen);
    paintShape(painter, ellipsePath(tip, width * 0.5, width * 0.5), ink::red, kOutline * 0.6);
}

// A leaf sprouting from the club, pointing up and out to one side.
void paintLeaf(QPainter& painter, QPointF root, qreal side, qreal length) {
    const QPointF tip = root + QPointF(side * length * 0.7, -length * 0.7);
    const QPointF normal(length * 0.22, side * length * 0.22); // across the leaf
    QPainterPath leaf(root);
    leaf.quadTo((root + tip) / 2 + normal * 0.55, tip);
    leaf.quadTo((root + tip) / 2 - normal * 0.55, root);
    paintShape(painter, leaf, ink::leafGreen, kOutline * 0.7);
    paintLine(painter, root, root + (tip - root) * 0.8, ink::darkGreen, kOutline * 0.5);
}

} // namespace

// A knobbly cudgel, thin end up: green wood with red cut stumps, a leaf near the top and a
// rounded butt.
void drawClub(QPainter& painter, qreal size, bool ornate) {
    const qreal l = size;
    const qreal top = -l / 2;
    auto halfWidth = [&](qreal t) {
        const qreal knots = 0.012 * (qSin(t * 5 * M_PI) + 1) + 0.005 * qSin(t * 13 + 1);
        return l * (ornate ? 1.25 : 1.0) * (0.058 - 0.026 * t + knots);
    };
    auto y = [&](qreal t) { return top + t * (l - halfWidth(1)); };

    const Ribbon ribbon(-l * 0.2, l * 0.3, l * 0.11, 3);
    if (ornate)
        ribbon.paintBack(painter);
    const qreal stubWidth = std::max(1.6, l * 0.04);
    paintStub(painter, {-halfWidth(0.36), y(0.36)}, -1, l * 0.06, stubWidth);
    paintStub(painter, {halfWidth(0.62), y(0.62)}, 1, l * 0.055, stubWidth);
    if (ornate)
        paintStub(painter, {-halfWidth(0.8), y(0.8)}, -1, l * 0.05, stubWidth);
    paintLeaf(painter, {halfWidth(0.14) * 0.8, y(0.16)}, 1,
              ornate ? l * 0.16 : std::min(l * 0.2, 10.0));
    if (ornate)
        paintLeaf(painter, {-halfWidth(0.55) * 0.8, y(0.57)}, -1, l * 0.14);

    // Body: down the right edge, round the butt, up the left edge.
    constexpr int steps = 24;
    std::vector<QPointF> body;
    for (int i = 0; i <= steps; ++i) {
        const qreal t = qreal(i) / steps;
        body.emplace_back(halfWidth(t) * (1 + 0.06 * qSin(t * 11)), y(t));
    }
    const qreal butt = halfWidth(1);
    for (int i = 1; i < 12; ++i) {
        const qreal a = M_PI * i / 12;
        body.emplace_back(butt * qCos(a), y(1) + butt * qSin(a));
    }
    for (int i = steps; i >= 0; --i) {
        const qreal t = qreal(i) / steps;
        body.emplace_back(-halfWidth(t) * (1 + 0.06 * qCos(t * 9)), y(t));
    }
    const qreal knob = butt * 1.35; // the handle ends in a round knob
    paintShape(painter, ellipsePath({0, y(1) + butt - knob * 0.9}, knob, knob), ink::clubGreen);
    const QPainterPath wood = polygonPath(body);
    paintShape(painter, wood, ink::clubGreen);

    // Grain: a shadow down one side and a highlight down the other.
    painter.save();
    painter.setClipPath(wood);
    QPainterPath shadow({halfWidth(0.05) * 0.45, y(0.05)});
    shadow.quadTo({halfWidth(0.5) * 0.75, y(0.5)}, {butt * 0.5, y(1.02)});
    paintStroke(painter, shadow, ink::darkGreen, l * 0.018);
    QPainterPath light({-halfWidth(0.1) * 0.45, y(0.1)});
    light.quadTo({-halfWidth(0.5) * 0.6, y(0.5)}, {-butt * 0.45, y(0.95)});
    paintStroke(painter, light, ink::leafGreen, l * 0.014);
    painter.restore();
    outlineShape(painter, wood);

    paintShape(painter, ellipsePath({0, top}, halfWidth(0) * 1.02, l * 0.018), ink::red,
               kOutline * 0.7);
    if (ornate)
        ribbon.paintFront(painter);
}

} // namespace cardgen
