// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "run/drawing_surface.h"

#include <QImage>

class QWidget;

namespace setup {

// A colour of the run as the toolkit paints it.
QColor toQColor(Colour colour);

// A drawing surface kept in an image the size of a window: each call paints the image, and
// show() repaints at once just the part of the window changed since the last show. The window
// paints itself from image().
class ImageSurface : public DrawingSurface {
public:
    ImageSurface(QWidget& window, QColor background);

    const QImage& image() const { return image_; }
    // Covers the window at its new size, keeping what is drawn.
    void resize(QSize size);

    int width() const override;
    int height() const override;
    void line(float x1, float y1, float x2, float y2, Colour colour, int lineWidth) override;
    void circle(float cx, float cy, float radius, Colour outline, int lineWidth,
                std::optional<Colour> fill) override;
    void arc(float cx, float cy, float radius, Colour colour, int lineWidth, float start,
             float end) override;
    void text(float x, float y, const std::string& text, Colour colour) override;
    void beep() override;
    void show() override;

private:
    void changed(const QRectF& area);

    QWidget& window_;
    QColor background_;
    QImage image_;
    QRect changed_;
};

} // namespace setup
