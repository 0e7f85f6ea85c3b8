// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/drawing_surface.h"

#include <optional>
#include <string>
#include <vector>

namespace setup {

// A drawing surface of a given size that keeps every call, in order.
class RecordingSurface : public DrawingSurface {
public:
    enum class Kind { Line, Circle, Arc, Text, Beep, Show };
    struct Call {
        Kind kind = Kind::Beep;
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // line ends, or a centre in x1, y1
        float radius = 0;
        Colour colour;
        int lineWidth = 0;
        std::optional<Colour> fill;
        float start = 0, end = 0;
        std::string text;
    };

    RecordingSurface(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void line(float x1, float y1, float x2, float y2, Colour colour, int lineWidth) override {
        Call& call = record(Kind::Line, x1, y1, colour, lineWidth);
        call.x2 = x2;
        call.y2 = y2;
    }
    void circle(float cx, float cy, float radius, Colour outline, int lineWidth,
                std::optional<Colour> fill) override {
        Call& call = record(Kind::Circle, cx, cy, outline, lineWidth);
        call.radius = radius;
        call.fill = fill;
    }
    void arc(float cx, float cy, float radius, Colour colour, int lineWidth, float start,
             float end) override {
        Call& call = record(Kind::Arc, cx, cy, colour, lineWidth);
        call.radius = radius;
        call.start = start;
        call.end = end;
    }
    void text(float x, float y, const std::string& text, Colour colour) override {
        record(Kind::Text, x, y, colour, 0).text = text;
    }
    void beep() override { record(Kind::Beep, 0, 0, {}, 0); }
    void show() override { record(Kind::Show, 0, 0, {}, 0); }

    std::vector<Call> calls;

private:
    Call& record(Kind kind, float x, float y, Colour colour, int lineWidth) {
        Call& call = calls.emplace_back();
        call.kind = kind;
        call.x1 = x;
        call.y1 = y;
        call.colour = colour;
        call.lineWidth = lineWidth;
        return call;
    }

    int width_;
    int height_;
};

} // namespace setup
