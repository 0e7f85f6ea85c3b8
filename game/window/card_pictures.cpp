#include "card_pictures.h"

#include <QImage>

#include <array>
#include <mutex>

namespace tolvenare::card_pictures {

namespace {

std::once_flag decoded;
std::array<QImage, 41> bitmaps;

QString resource(int16_t card, const char* rendition) {
    return QString(":/carte/carta%1%2").arg(card, 2, 10, QChar('0')).arg(rendition);
}

} // namespace

void decodeAll() {
    std::call_once(decoded, [] {
        for (int16_t card = 1; card <= 40; ++card)
            bitmaps[card] = QImage(resource(card, ".bmp"));
    });
}

QPixmap picture(int16_t card, qreal devicePixelRatio) {
    if (devicePixelRatio > 1)
        return QPixmap(resource(card, devicePixelRatio <= 2 ? "@2x.png" : "@3x.png"));
    decodeAll();
    return QPixmap::fromImage(bitmaps[card]);
}

} // namespace tolvenare::card_pictures
