// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/carta.h"

#include "window/card_pictures.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace tolvenare {

Carta::Carta(int16_t card, QSizeF size, QWidget* parent)
    : QWidget(parent), card_(card), size_(size) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    moveTo({0, 0});
}

void Carta::moveTo(QPointF place) {
    place_ = place;
    // Round the edges, not the size, so that neighbouring gaps stay even.
    int left = static_cast<int>(std::lround(place.x()));
    int top = static_cast<int>(std::lround(place.y()));
    int right = static_cast<int>(std::lround(place.x() + size_.width()));
    int bottom = static_cast<int>(std::lround(place.y() + size_.height()));
    setGeometry(left, top, right - left, bottom - top);
}

const QPixmap& Carta::pictureFor(qreal ratio) {
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (ratio != pictureRatio_ || picture_.size() != pixels) {
        picture_ = card_pictures::picture(card_, ratio, pixels);
        pictureRatio_ = ratio;
    }
    return picture_;
}

void Carta::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(rect(), pictureFor(devicePixelRatioF()));
}

void Carta::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
}

// A click is a press and a release of the left button on the same picture.
void Carta::mouseReleaseEvent(QMouseEvent* event) {
    bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->pos());
    pressed_ = false;
    if (click && onClick_)
        onClick_(card_);
}

} // namespace tolvenare
