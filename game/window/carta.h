// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One card picture: shows card n stretched to its size and reports clicks. Its place and
// size are kept exactly as set, in fractional pixels, and only rounded for the widget, so the
// rules read back the very position they placed.

#include <QPixmap>
#include <QWidget>

#include <functional>

namespace tolvenare {

class Carta : public QWidget {
public:
    Carta(int16_t card, QSizeF size, QWidget* parent);

    QPointF place() const { return place_; }
    QSizeF pictureSize() const { return size_; }
    // Moves the picture, keeping its size.
    void moveTo(QPointF place);

    void setClickHandler(std::function<void(int16_t)> handler) { onClick_ = std::move(handler); }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QPixmap& pictureFor(qreal devicePixelRatio);

    int16_t card_;
    QPointF place_;
    QSizeF size_;
    bool pressed_ = false;
    QPixmap picture_;
    qreal pictureRatio_ = 0;
    std::function<void(int16_t)> onClick_;
};

} // namespace tolvenare
