// SPDX-License-Identifier: GPL-3.0-or-later
#include "run/canvas.h"

#include <charconv>
#include <cmath>

namespace setup {

void Canvas::moveTo(float x, float y) {
    x_ = x;
    y_ = y;
}

void Canvas::line(float x1, float y1, float x2, float y2, Colour colour) {
    surface_.line(x1, y1, x2, y2, colour, lineWidth_);
}

void Canvas::circle(float cx, float cy, float radius, Colour outline) {
    surface_.circle(cx, cy, radius, outline, lineWidth_,
                    fillSolid_ ? std::optional(kFill) : std::nullopt);
    moveTo(cx, cy);
}

void Canvas::arc(float cx, float cy, float radius, Colour colour, float start, float end) {
    surface_.arc(cx, cy, radius, colour, lineWidth_, start, end);
    moveTo(cx, cy);
}

void Canvas::print(const std::string& text) {
    surface_.text(x_, y_, text, foreground_);
}

void Canvas::printNumber(float number) {
    char digits[32];
    auto result = std::to_chars(std::begin(digits), std::end(digits), std::fabs(number));
    print((number < 0 ? "-" : " ") + std::string(digits, result.ptr) + " ");
}

} // namespace setup
