// SPDX-License-Identifier: GPL-3.0-or-later
#include "draw.h"
#include "inks.h"
#include "symbols.h"

namespace cardgen {

// A chalice: red rim, green bowl with a yellow band, golden stem with a knot, red foot.
// Proportions are fractions of the height h and width w, measured from the top.
void drawCup(QPainter& painter, qreal size, bool ornate) {
    const qreal h = size, w = size * (ornate ? 0.62 : 0.7);
    auto at = [&](qreal fx, qreal fy) { return QPointF(fx * w, (fy - 0.5) * h); };

    // Foot first: the stem's knot and the bowl overlap it.
    QPainterPath foot(at(-0.09, 0.76));
    foot.lineTo(at(0.09, 0.76));
    foot.cubicTo(at(0.12, 0.86), at(0.38, 0.88), at(0.4, 0.97));
    foot.lineTo(at(0.4, 1.0));
    foot.lineTo(at(-0.4, 1.0));
    foot.lineTo(at(-0.4, 0.97));
    foot.cubicTo(at(-0.38, 0.88), at(-0.12, 0.86), at(-0.09, 0.76));
    paintShape(painter, foot, ink::red);
    paintLine(painter, at(-0.38, 0.955), at(0.38, 0.955), ink::darkRed, kOutline * 0.6);

    paintShape(painter,
               polygonPath({at(-0.07, 0.52), at(0.07, 0.52), at(0.07, 0.78), at(-0.07, 0.78)}),
               ink::gold);
    const qreal knot = ornate ? 0.22 : 0.17;
    paintShape(painter, ellipsePath(at(0, 0.66), knot * w, 0.05 * h), ink::gold);
    if (ornate)
        paintShape(painter, ellipsePath(at(0, 0.66), 0.06 * w, 0.03 * h), ink::red, kOutline * 0.5);

    if (ornate) { // scrolled handles either side of the bowl
        for (qreal side : {-1.0, 1.0}) {
            QPainterPath handle(at(side * 0.44, 0.2));
            handle.cubicTo(at(side * 0.6, 0.2), at(side * 0.58, 0.36), at(side * 0.46, 0.42));
            handle.cubicTo(at(side * 0.4, 0.45), at(side * 0.36, 0.4), at(side * 0.42, 0.37));
            paintStroke(painter, handle, ink::outline, w * 0.05 + 2 * kOutline);
            paintStroke(painter, handle, ink::gold, w * 0.05);
        }
    }

    QPainterPath bowl(at(-0.47, 0.08));
    bowl.lineTo(at(0.47, 0.08));
    bowl.cubicTo(at(0.5, 0.36), at(0.3, 0.52), at(0.08, 0.55));
    bowl.lineTo(at(-0.08, 0.55));
    bowl.cubicTo(at(-0.3, 0.52), at(-0.5, 0.36), at(-0.47, 0.08));
    fillShape(painter, bowl, ink::green);
    // The band and a lighter stripe of the bowl, kept inside its outline.
    painter.save();
    painter.setClipPath(bowl);
    painter.fillRect(QRectF(at(-0.5, 0.1), at(0.5, 0.21)), QColor::fromRgb(ink::gold));
    paintLine(painter, at(-0.5, 0.21), at(0.5, 0.21), ink::ochre, kOutline * 0.6);
    QPainterPath shine(at(-0.3, 0.25));
    shine.quadTo(at(-0.3, 0.4), at(-0.14, 0.47));
    paintStroke(painter, shine, ink::leafGreen, w * 0.07);
    if (ornate) {
        for (qreal fx : {-0.28, 0.0, 0.28})
            paintShape(painter, ellipsePath(at(fx, 0.155), 0.05 * w, 0.03 * h), ink::red,
                       kOutline * 0.5);
    }
    painter.restore();
    outlineShape(painter, bowl);

    QPainterPath rim;
    rim.addRoundedRect(QRectF(at(-0.5, 0.0), at(0.5, 0.09)), 0.04 * w, 0.04 * h);
    paintShape(painter, rim, ink::red);
}

} // namespace cardgen
