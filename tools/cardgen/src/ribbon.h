// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPainter>
#include <QPainterPath>

namespace cardgen {

// A red ribbon wound round an upright shaft centred on x = 0, the ornament of the aces of
// clubs and swords. Its back runs are painted before the shaft, its front runs after it.
class Ribbon {
public:
    Ribbon(qreal top, qreal bottom, qreal reach, int turns);
    void paintBack(QPainter& painter) const;
    void paintFront(QPainter& painter) const;

private:
    QPainterPath run(int turn, bool front) const;

    qreal top_, step_, reach_;
    int turns_;
};

} // namespace cardgen
