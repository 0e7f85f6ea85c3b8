// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QImage>
#include <QPainterPath>
#include <QRgb>

#include <vector>

namespace cardgen {

// One shape of a drawn icon, in the 32-unit grid of the pixel icons: filled, or stroked with
// round ends and corners when `stroke` is above 0.
struct IconShape {
    QPainterPath path;
    QRgb colour;
    qreal stroke = 0;
};

// The game icon's design (the red T, the white 10 with their shadows, CARTE on the black band)
// as shapes, for the sizes at which the 32 x 32 picture's pixels would show.
std::vector<IconShape> gameIconShapes();

// The shapes painted at size x size pixels: aliased on a finer grid, then averaged down in
// integer arithmetic, so the result is the same on every machine.
QImage paintIcon(const std::vector<IconShape>& shapes, int size);

// The shapes as a scalable SVG picture with the 32-unit grid as its view box.
QByteArray svgIcon(const std::vector<IconShape>& shapes);

} // namespace cardgen
