// SPDX-License-Identifier: GPL-3.0-or-later
#include "contact_sheet.h"

#include "area_scale.h"

#include <QPainter>

#include <cassert>

namespace cardgen {

namespace {
constexpr QRgb kTableColour = 0x400000; // the game window's background, RGB(64, 0, 0)
constexpr QSize kShown{45, 72};
constexpr int kGap = 2;    // the game leaves two pixels between cells
constexpr int kZoom = 4;   // magnification of the review rows
constexpr int kMargin = 8; // around and between the two parts
constexpr int kColumns = 10;

// The face's colours, each pixel repeated `zoom` times in both directions.
QImage toImage(const IndexedImage& face, int zoom) {
    QImage image(face.width * zoom, face.height * zoom, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, face.palette[face.at(x / zoom, y / zoom)]);
    return image;
}
} // namespace

QImage contactSheet(const std::vector<IndexedImage>& faces) {
    assert(!faces.empty());
    const int rows = (int(faces.size()) + kColumns - 1) / kColumns;
    const QSize face(faces[0].width, faces[0].height);
    const QSize zoomed = face * kZoom;
    const int width = kMargin * 2 + kColumns * (zoomed.width() + kMargin) - kMargin;
    const int shownTop = kMargin;
    const int zoomTop = shownTop + rows * (kShown.height() + kGap) + kMargin;
    const int height = zoomTop + rows * (zoomed.height() + kMargin);

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(kTableColour);
    QPainter painter(&sheet);
    for (int i = 0; i < int(faces.size()); ++i) {
        const int column = i % kColumns, row = i / kColumns;
        painter.drawImage(QPoint(kMargin + column * (kShown.width() + kGap),
                                 shownTop + row * (kShown.height() + kGap)),
                          areaScale(toImage(faces[i], 1), kShown));
        painter.drawImage(QPoint(kMargin + column * (zoomed.width() + kMargin),
                                 zoomTop + row * (zoomed.height() + kMargin)),
                          toImage(faces[i], kZoom));
    }
    return sheet;
}

} // namespace cardgen
