// SPDX-License-Identifier: GPL-3.0-or-later
#include "strip_button.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace mci32 {

namespace {

QBrush faceOf(const StripButton& button) {
    if (!button.isEnabled())
        return QColor(0x9c, 0x8f, 0x77);
    if (button.isDown())
        return QColor(0xc7, 0xb1, 0x85);
    if (button.underMouse())
        return QColor(0xff, 0xf4, 0xda);
    QLinearGradient gradient(0, 0, 0, button.height());
    gradient.setColorAt(0, QColor(0xf6, 0xec, 0xd4));
    gradient.setColorAt(1, QColor(0xd9, 0xc8, 0xa0));
    return gradient;
}

// The glyph in a 64 x 64 box.
void drawGlyph(QPainter& painter, StripButton::Glyph glyph) {
    switch (glyph) {
    case StripButton::Glyph::Play:
        painter.drawPolygon(QPolygonF({QPointF(18, 10), QPointF(54, 32), QPointF(18, 54)}));
        break;
    case StripButton::Glyph::Pause:
        painter.drawRect(QRectF(16, 12, 12, 40));
        painter.drawRect(QRectF(36, 12, 12, 40));
        break;
    case StripButton::Glyph::Stop:
        painter.drawRect(QRectF(14, 14, 36, 36));
        break;
    }
}

} // namespace

StripButton::StripButton(Glyph glyph, QWidget* parent) : QAbstractButton(parent), glyph_(glyph) {
    setAttribute(Qt::WA_Hover); // repainted as the pointer enters and leaves
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The strip sits in a game window: a click must not take the keyboard focus from it.
    setFocusPolicy(Qt::NoFocus);
}

QSize StripButton::sizeHint() const {
    return {24, 24};
}

void StripButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(isEnabled() ? QColor(0x20, 0, 0) : QColor(0x30, 0, 0));
    painter.setBrush(faceOf(*this));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);

    const qreal side = std::max(8, height() * 3 / 5);
    painter.translate((width() - side) / 2, (height() - side) / 2);
    painter.scale(side / 64, side / 64);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isEnabled() ? QColor(80, 0, 0) : QColor(112, 112, 112));
    drawGlyph(painter, glyph_);
}

} // namespace mci32
