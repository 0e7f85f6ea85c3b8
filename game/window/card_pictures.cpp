// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/card_pictures.h"

#include <QImageReader>

#include <array>
#include <mutex>
#include <utility>

namespace tolvenare::card_pictures {

namespace {

std::once_flag decoded;
std::array<QImage, 41> bitmaps;

QString resource(int16_t card, const char* rendition) {
    return QString(":/carte/carta%1%2").arg(card, 2, 10, QChar('0')).arg(rendition);
}

// In the format the screen's pixmaps use, so that painting them converts nothing. The format
// is named and never guessed: guessing loads every image plugin of the toolkit.
QImage decodeBitmap(int16_t card) {
    QImageReader reader(resource(card, ".bmp"), "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void decodeAll() {
    std::call_once(decoded, [] {
        for (int16_t card = 1; card <= 40; ++card)
            bitmaps[card] = decodeBitmap(card);
    });
}

QPixmap picture(int16_t card, qreal devicePixelRatio, QSize pixels) {
    QImage source;
    if (devicePixelRatio > 1) {
        source = QImage(resource(card, devicePixelRatio <= 2 ? "@2x.png" : "@3x.png"));
    } else {
        decodeAll();
        source = std::exchange(bitmaps[card], QImage());
        if (source.isNull()) // asked again, for another size
            source = decodeBitmap(card);
    }
    QPixmap scaled =
        QPixmap::fromImage(source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    scaled.setDevicePixelRatio(devicePixelRatio);
    return scaled;
}

} // namespace tolvenare::card_pictures
