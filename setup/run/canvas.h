// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/drawing_surface.h"

#include <string>

namespace setup {

// Immediate-mode drawing with a state of its own, as the installer's steps use it: a current
// position, a foreground colour, a line width and a fill mode over a DrawingSurface.
class Canvas {
public:
    Canvas(DrawingSurface& surface, Colour foreground)
        : surface_(surface), foreground_(foreground) {}

    float width() const { return static_cast<float>(surface_.width()); }
    float height() const { return static_cast<float>(surface_.height()); }

    void setForeground(Colour colour) { foreground_ = colour; }
    void setLineWidth(int width) { lineWidth_ = width; }
    void setFillSolid(bool solid) { fillSolid_ = solid; }
    void moveTo(float x, float y);

    void line(float x1, float y1, float x2, float y2, Colour colour);
    // A circle or an arc leaves the current position at its centre.
    void circle(float cx, float cy, float radius, Colour outline);
    void arc(float cx, float cy, float radius, Colour colour, float start, float end);
    // Text in the foreground colour at the current position.
    void print(const std::string& text);
    // A number with a blank before it (the place of its sign) and one after.
    void printNumber(float number);
    void beep() { surface_.beep(); }
    void show() { surface_.show(); }

private:
    static constexpr Colour kFill{0, 0, 0};

    DrawingSurface& surface_;
    Colour foreground_;
    int lineWidth_ = 1;
    bool fillSolid_ = false;
    float x_ = 0;
    float y_ = 0;
};

} // namespace setup
