// SPDX-License-Identifier: GPL-3.0-or-later
#include "face.h"

#include "area_scale.h"
#include "card.h"
#include "figures.h"
#include "pips.h"

#include <QPainter>

namespace cardgen {

namespace {
constexpr int kSamples = 12; // pixels per unit of the master, divisible by each density
}

FaceRenditions renderFace(int number) {
    QImage master(kFaceSize * kSamples, QImage::Format_RGB32);
    master.fill(Qt::white);
    {
        // This inner block ends the painter before the master is read below.
        QPainter painter(&master);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(kSamples, kSamples);
        const Card card = cardOfNumber(number);
        if (card.value <= 7)
            drawPips(painter, card);
        else
            drawFigure(painter, card);
    }
    // The master is 744 x 1200 pixels, so one output pixel covers a block of 12 x 12, 6 x 6 or 4 x
    // 4 of its pixels. Whole blocks need kSamples to stay divisible by 1, 2 and 3.
    return {areaScale(master, kFaceSize), areaScale(master, kFaceSize * 2),
            areaScale(master, kFaceSize * 3)};
}

} // namespace cardgen
