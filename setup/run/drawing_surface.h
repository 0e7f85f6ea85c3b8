// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/colour.h"

#include <optional>
#include <string>

namespace setup {

// What the installer draws on: its window's inner area in pixels, origin at the top-left
// corner, y growing downward. What is drawn reaches the screen at the next show().
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void line(float x1, float y1, float x2, float y2, Colour colour, int lineWidth) = 0;
    // A circle's outline, its inside filled with `fill` when there is one.
    virtual void circle(float cx, float cy, float radius, Colour outline, int lineWidth,
                        std::optional<Colour> fill) = 0;
    // An arc counter-clockwise from `start` to `end`, in radians from the 3 o'clock point, both
    // from 0 to a full turn.
    virtual void arc(float cx, float cy, float radius, Colour colour, int lineWidth, float start,
                     float end) = 0;
    // Text with its top-left corner at (x, y); only the glyphs are painted.
    virtual void text(float x, float y, const std::string& text, Colour colour) = 0;
    virtual void beep() = 0;
    // Puts on the screen, before it returns, what was drawn since the last show.
    virtual void show() = 0;
};

} // namespace setup
