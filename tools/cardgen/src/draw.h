// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRgb>

#include <vector>

namespace cardgen {

// Drawing helpers shared by every symbol and figure. All lengths are in card units: the face
// is 62 x 100 units, one unit per pixel of the 1x picture.

constexpr qreal kOutline = 0.8; // the black line around every shape

// Fills a shape and draws its outline of the given width.
void paintShape(QPainter& painter, const QPainterPath& shape, QRgb fill, qreal line = kOutline);

// Draws only the outline of a shape.
void outlineShape(QPainter& painter, const QPainterPath& shape, qreal line = kOutline);

// Fills a shape with no outline.
void fillShape(QPainter& painter, const QPainterPath& shape, QRgb fill);

// A stroke of the given colour and width with round ends, for details inside a shape.
void paintStroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width);
void paintLine(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width);

QPainterPath ellipsePath(QPointF centre, qreal rx, qreal ry);
QPainterPath polygonPath(const std::vector<QPointF>& points);

// Moves and turns the painter's coordinates for one drawing, restoring them afterwards.
class Placed {
public:
    Placed(QPainter& painter, QPointF at, qreal degrees = 0);
    ~Placed();
    Placed(const Placed&) = delete;
    Placed& operator=(const Placed&) = delete;

private:
    QPainter& painter_;
};

} // namespace cardgen
