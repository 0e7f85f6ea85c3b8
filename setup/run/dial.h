// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/canvas.h"

#include <cstdint>

namespace setup {

// The installer's picture: the blue gradient, the title with its shadow, the ring around the
// black disc with its countdown, and the dial's turn. It keeps the drawing state of the window
// and the dial's angles and degrees.
class Dial {
public:
    explicit Dial(DrawingSurface& surface) : canvas_(surface, kGrey) {}

    // Draws the gradient, the title and the ring with 4 on its disc, and sets the dial at its
    // first degree.
    void drawOpeningPicture();
    // Paints the ring red one degree at a time, counting down at each quarter; returns once the
    // band that completes the turn is on the screen.
    void turn();

    float Passo = 0;
    double AngoloPrec = 0;
    double Angolo = 0;
    int16_t Gradi = 0;

private:
    void drawRing(Colour (*shade)(int c));
    void drawDisc();

    Canvas canvas_;
};

} // namespace setup
