// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/dial.h"

#include <cmath>

namespace setup {

namespace {

// 3.14159265359 / 180, a little above the exact value: at 360 degrees the angle is
// 6.28318530718, which as a 32-bit float is a full turn.
constexpr double kRadiansPerDegree = 0.017453292519944444;

constexpr Colour kYellow{255, 255, 0};
constexpr Colour kBlack{0, 0, 0};
const std::string kTitle = "Installazione del solitario Tolvenare";

int rounded(float value) {
    return static_cast<int>(std::nearbyint(value));
}

Colour olive(int c) {
    return rgb(c, c, 0);
}
Colour red(int c) {
    return rgb(c, 0, 0);
}

} // namespace

void Dial::drawOpeningPicture() {
    Passo = canvas_.height() / 255;
    canvas_.setLineWidth(rounded(Passo));
    for (float y = canvas_.height(); y >= 0; y -= Passo) {
        canvas_.line(0, y, canvas_.width(), y, rgb(0, 0, rounded(256 - y / Passo)));
        canvas_.show();
    }

    canvas_.moveTo(20, 30);
    canvas_.print(kTitle);
    canvas_.show();
    canvas_.setForeground(kYellow);
    canvas_.moveTo(16, 26);
    canvas_.print(kTitle);
    canvas_.show();

    Angolo = 359 * kRadiansPerDegree;
    AngoloPrec = 0;
    drawRing(olive);
    canvas_.show();
    canvas_.setFillSolid(true);
    drawDisc();
    canvas_.printNumber(4);
    canvas_.show();

    Gradi = 1;
    canvas_.setFillSolid(false);
    Angolo = 1 * kRadiansPerDegree;
}

// One band of the ring between AngoloPrec and Angolo: an arc for each step inward from its
// outer edge, shaded from the outer edge's black by twice the distance.
void Dial::drawRing(Colour (*shade)(int c)) {
    const float innerEdge = canvas_.width() / 20;
    for (float j = 0; j <= innerEdge; j += Passo)
        canvas_.arc(canvas_.width() / 2, canvas_.height() / 2, canvas_.height() / 3 - j,
                    shade(rounded(2 * j)), static_cast<float>(AngoloPrec),
                    static_cast<float>(Angolo));
}

void Dial::drawDisc() {
    canvas_.circle(canvas_.width() / 2, canvas_.height() / 2,
                   canvas_.height() / 3 - canvas_.width() / 20, kBlack);
}

// The dial has no timer: its pace is the speed of the drawing. Each degree's band, and each
// new number, is on the screen before the next step.
void Dial::turn() {
    for (;;) {
        drawRing(red);
        canvas_.show();
        Gradi = static_cast<int16_t>(Gradi + 1);
        if (Gradi > 360)
            return;
        AngoloPrec = Angolo;
        Angolo = Gradi * kRadiansPerDegree;

        const float quarters = static_cast<float>(Gradi) / 90;
        if (quarters == std::trunc(quarters)) {
            canvas_.setFillSolid(true);
            drawDisc();
            canvas_.setFillSolid(false);
            canvas_.printNumber(4 - quarters);
            canvas_.show();
            canvas_.beep();
        }
    }
}

} // namespace setup
