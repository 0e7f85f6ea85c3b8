#include "window/card_pictures.h"

#include <QImageReader>

#include <array>
#include <mutex>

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

QPixmap picture(int16_t card, qreal devicePixelRatio) {
    if (devicePixelRatio > 1)
        return QPixmap(resource(card, devicePixelRatio <= 2 ? "@2x.png" : "@3x.png"));
    decodeAll();
    return QPixmap::fromImage(bitmaps[card]);
}

} // namespace tolvenare::card_pictures
