// SPDX-License-Identifier: GPL-3.0-or-later
#include "icons.h"

#include "area_scale.h"
#include "pixel_art.h"
#include "vector_icon.h"

#include <QPointF>
#include <QtMath>

namespace cardgen {

namespace {

constexpr int kSize = 32;

// The standard 16-colour palette, in its usual order.
enum Vga : std::uint8_t {
    black,
    maroon,
    darkGreen,
    olive,
    navy,
    purple,
    teal,
    silver,
    grey,
    red,
    lime,
    yellow,
    blue,
    fuchsia,
    aqua,
    white
};

std::vector<QRgb> vgaPalette() {
    return {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xc0c0c0,
            0x808080, 0xff0000, 0x00ff00, 0xffff00, 0x0000ff, 0xff00ff, 0x00ffff, 0xffffff};
}

// Draws a pattern with a one-pixel drop shadow, so it stands out on any field.
void shadowed(PixelCanvas& canvas, int x, int y, std::string_view pattern, std::uint8_t colour) {
    canvas.glyph(x + 1, y + 1, pattern, black);
    canvas.glyph(x, y, pattern, colour);
}

} // namespace

IndexedImage gameIcon() {
    PixelCanvas canvas(kSize, kSize, vgaPalette(), navy);
    shadowed(canvas, 1, 3,
             "#############/#############/#############/"
             "....#####/....#####/....#####/....#####/....#####/....#####/"
             "....#####/....#####/....#####/....#####/....#####/....#####/....#####",
             red);
    shadowed(canvas, 16, 8, "..##/.###/####/..##/..##/..##/..##/..##/..##/..##/..##", white);
    shadowed(canvas, 22, 8,
             ".####./##..##/##..##/##..##/##..##/##..##/##..##/##..##/##..##/##..##/.####.", white);
    canvas.fill(0, 23, kSize, kSize - 23, black);
    canvas.text(7, 25, "CARTE", yellow);
    return canvas.image();
}

IndexedImage setupIcon() {
    PixelCanvas canvas(kSize, kSize, vgaPalette(), navy);
    for (int band = 0; band * 3 < kSize; ++band)
        if (band % 2 == 0)
            canvas.fill(0, band * 3, kSize, 3, blue);
    canvas.fill(0, 0, kSize, 7, navy);
    canvas.text(5, 1, "SET-UP", yellow);

    // The dial: red for the part already turned, white for the rest, round a black disc.
    const QPointF centre(16, 20);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const qreal dx = x + 0.5 - centre.x(), dy = centre.y() - (y + 0.5);
            const qreal distance = qSqrt(dx * dx + dy * dy);
            const qreal degrees = qRadiansToDegrees(qAtan2(dy, dx));
            if (distance < 7.5)
                canvas.set(x, y, black);
            else if (distance < 11.5)
                canvas.set(x, y, degrees >= 0 || degrees < -90 ? red : white);
        }
    canvas.glyph(14, 17, "#####/#..../####./....#/....#/#...#/.###.", yellow);
    return canvas.image();
}

QImage gameThemeIcon(int size) {
    if (size >= kFirstDrawnThemeIconSize)
        return paintIcon(gameIconShapes(), size);
    const IndexedImage art = gameIcon();
    QImage picture(kSize, kSize, QImage::Format_RGB32);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            picture.setPixel(x, y, art.palette[art.at(x, y)]);
    return size == kSize ? picture : areaScale(picture, QSize(size, size));
}

} // namespace cardgen
