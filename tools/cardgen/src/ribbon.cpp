// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon.h"

#include "draw.h"
#include "inks.h"

namespace cardgen {

Ribbon::Ribbon(qreal top, qreal bottom, qreal reach, int turns)
    : top_(top), step_((bottom - top) / turns), reach_(reach), turns_(turns) {}

// Front runs rise from left to right across the shaft; back runs fall from right to left
// behind it, down to the next front run.
QPainterPath Ribbon::run(int turn, bool front) const {
    const qreal y = top_ + turn * step_, slope = step_ * 0.22, band = step_ * 0.32;
    const QPointF from = front ? QPointF(-reach_, y + slope) : QPointF(reach_, y - slope);
    const QPointF to = front ? QPointF(reach_, y - slope) : QPointF(-reach_, y + step_ + slope);
    const QPointF bulge = (from + to) / 2 + QPointF(0, front ? band * 0.3 : -band * 0.3);
    QPainterPath path(from);
    path.quadTo(bulge, to);
    path.lineTo(to + QPointF(0, band));
    path.quadTo(bulge + QPointF(0, band), from + QPointF(0, band));
    path.closeSubpath();
    return path;
}

void Ribbon::paintBack(QPainter& painter) const {
    for (int turn = 0; turn + 1 < turns_; ++turn)
        paintShape(painter, run(turn, false), ink::darkRed, kOutline * 0.7);
}

void Ribbon::paintFront(QPainter& painter) const {
    for (int turn = 0; turn < turns_; ++turn) {
        const QPainterPath front = run(turn, true);
        paintShape(painter, front, ink::red, kOutline * 0.7);
        painter.save();
        painter.setClipPath(front);
        const qreal y = top_ + turn * step_;
        paintLine(painter, {-reach_, y + step_ * 0.38}, {reach_, y - step_ * 0.06}, ink::gold,
                  step_ * 0.06);
        painter.restore();
    }
    // The loose end hangs from the last front run as a forked tail.
    const qreal y = top_ + (turns_ - 1) * step_ - step_ * 0.22, band = step_ * 0.32;
    const QPointF end(reach_, y);
    paintShape(
        painter,
        polygonPath({end, end + QPointF(band * 1.2, band * 1.1),
                     end + QPointF(band * 1.1, band * 2.6), end + QPointF(band * 0.6, band * 1.8),
                     end + QPointF(0, band * 2.4), end + QPointF(0, band)}),
        ink::red, kOutline * 0.7);
}

} // namespace cardgen
