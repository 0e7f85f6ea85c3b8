// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"

#include "inks.h"

#include <QPen>
#include <QPolygonF>

namespace cardgen {

void paintShape(QPainter& painter, const QPainterPath& shape, QRgb fill, qreal line) {
    // The outline is centred on the shape's edge, so filling second would cover its inner half.
    fillShape(painter, shape, fill);
    outlineShape(painter, shape, line);
}

void outlineShape(QPainter& painter, const QPainterPath& shape, qreal line) {
    QPen pen{QColor::fromRgb(0xff000000 | ink::outline), line};
    // Round joins keep narrow points, such as the rays of a coin, from being cut flat or drawn out
    // into spikes.
    pen.setJoinStyle(Qt::RoundJoin);
    painter.strokePath(shape, pen);
}

void fillShape(QPainter& painter, const QPainterPath& shape, QRgb fill) {
    painter.fillPath(shape, QColor::fromRgb(0xff000000 | fill));
}

void paintStroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width) {
    // Round caps carry the stroke half its width beyond both ends of the path.
    QPen pen{QColor::fromRgb(0xff000000 | colour), width, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin};
    painter.strokePath(path, pen);
}

void paintLine(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width) {
    QPainterPath path(from);
    path.lineTo(to);
    paintStroke(painter, path, colour, width);
}

QPainterPath ellipsePath(QPointF centre, qreal rx, qreal ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

QPainterPath polygonPath(const std::vector<QPointF>& points) {
    QPolygonF polygon;
    for (QPointF point : points)
        polygon << point;
    QPainterPath path;
    path.addPolygon(polygon);
    // Adds the edge from the last point back to the first, so callers don't repeat the first point
    // and the outline has no gap.
    path.closeSubpath();
    return path;
}

// Moving before turning makes `at` the centre of the rotation. The painter is held by reference
// and must outlive this object.
Placed::Placed(QPainter& painter, QPointF at, qreal degrees) : painter_(painter) {
    painter_.save();
    painter_.translate(at);
    painter_.rotate(degrees);
}

Placed::~Placed() {
    painter_.restore();
}

} // namespace cardgen
