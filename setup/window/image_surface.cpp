// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/image_surface.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <cassert>
#include <cmath>
#include <numbers>

namespace setup {

QColor toQColor(Colour colour) {
    return QColor(colour.r, colour.g, colour.b);
}

namespace {

// The run steps its gradient lines and ring arcs by a fractional step (the window's height
// / 255) with the step rounded as their width: strokes exactly that wide leave a row or a ring
// of pixels uncovered every few steps. Each stroke is one pixel wider, and the next one drawn
// covers the overlap; flat caps keep every arc's ends at its angles.
int strokeWidth(int lineWidth) {
    return lineWidth + 1;
}

QPen pen(Colour colour, int lineWidth) {
    return QPen(toQColor(colour), strokeWidth(lineWidth), Qt::SolidLine, Qt::FlatCap,
                Qt::MiterJoin);
}

QRectF square(float cx, float cy, float radius) {
    return QRectF(cx - radius, cy - radius, 2 * radius, 2 * radius);
}

// The part a stroke of `lineWidth` around `shape` may touch.
QRectF widened(const QRectF& shape, int lineWidth) {
    const qreal margin = strokeWidth(lineWidth) + 1;
    return shape.normalized().adjusted(-margin, -margin, margin, margin);
}

// The part of the circle an arc covers: its two ends and each quarter point it passes.
QRectF arcBounds(float cx, float cy, float radius, double start, double span) {
    auto pointAt = [&](double angle) {
        return QPointF(cx + radius * std::cos(angle), cy - radius * std::sin(angle));
    };
    const QPointF from = pointAt(start);
    QPointF topLeft = from, bottomRight = from;
    auto include = [&](QPointF p) {
        topLeft = QPointF(std::min(topLeft.x(), p.x()), std::min(topLeft.y(), p.y()));
        bottomRight = QPointF(std::max(bottomRight.x(), p.x()), std::max(bottomRight.y(), p.y()));
    };
    include(pointAt(start + span));
    const double quarter = std::numbers::pi / 2;
    for (double angle = std::ceil(start / quarter) * quarter; angle < start + span;
         angle += quarter)
        include(pointAt(angle));
    return QRectF(topLeft, bottomRight);
}

// Angles in sixteenths of a degree, as QPainter takes them.
int sixteenths(double radians) {
    return qRound(radians * 180 / std::numbers::pi * 16);
}

} // namespace

ImageSurface::ImageSurface(QWidget& window, QColor background)
    : window_(window), background_(background) {
    resize(window.size());
}

// The image only grows: a window made smaller and then larger again (where a window manager
// ignores the fixed border) gets its whole picture back, and the area never drawn shows the
// background colour.
void ImageSurface::resize(QSize size) {
    const QSize needed = image_.size().expandedTo(size);
    if (needed == image_.size())
        return;
    QImage resized(needed, QImage::Format_RGB32);
    resized.fill(background_);
    // Text sizes in points follow the window's resolution, not the image's default.
    resized.setDotsPerMeterX(qRound(window_.logicalDpiX() / 0.0254));
    resized.setDotsPerMeterY(qRound(window_.logicalDpiY() / 0.0254));
    QPainter(&resized).drawImage(0, 0, image_);
    image_ = resized;
}

int ImageSurface::width() const {
    return window_.width();
}
int ImageSurface::height() const {
    return window_.height();
}

// A wide line's stroke lies above its path rather than across it: the gradient's last line,
// a fraction of a step below the top edge, then still reaches the top row, and its first line,
// on the lower edge, still covers the bottom row.
void ImageSurface::line(float x1, float y1, float x2, float y2, Colour colour, int lineWidth) {
    QPainter painter(&image_);
    painter.setPen(pen(colour, lineWidth));
    painter.translate(0, -strokeWidth(lineWidth) / 2.0);
    painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
    painter.end();
    changed(widened(QRectF(QPointF(x1, y1), QPointF(x2, y2)), lineWidth));
}

void ImageSurface::circle(float cx, float cy, float radius, Colour outline, int lineWidth,
                          std::optional<Colour> fill) {
    QPainter painter(&image_);
    painter.setPen(pen(outline, lineWidth));
    painter.setBrush(fill ? QBrush(toQColor(*fill)) : QBrush(Qt::NoBrush));
    painter.drawEllipse(square(cx, cy, radius));
    painter.end();
    changed(widened(square(cx, cy, radius), lineWidth));
}

void ImageSurface::arc(float cx, float cy, float radius, Colour colour, int lineWidth, float start,
                       float end) {
    // A full turn as a 32-bit float lies a little above 2 pi; it is still a full turn.
    [[maybe_unused]] constexpr float fullTurn = static_cast<float>(2 * std::numbers::pi);
    assert(start >= 0 && start <= fullTurn && end >= 0 && end <= fullTurn);
    double span = double(end) - double(start);
    if (span < 0)
        span += 2 * std::numbers::pi;

    QPainter painter(&image_);
    painter.setPen(pen(colour, lineWidth));
    painter.drawArc(square(cx, cy, radius), sixteenths(start), sixteenths(span));
    painter.end();
    changed(widened(arcBounds(cx, cy, radius, start, span), lineWidth));
}

void ImageSurface::text(float x, float y, const std::string& text, Colour colour) {
    const QString string = QString::fromStdString(text);
    QPainter painter(&image_);
    painter.setFont(window_.font());
    painter.setPen(toQColor(colour));
    const QFontMetricsF metrics(window_.font(), &image_);
    painter.drawText(QPointF(x, y + metrics.ascent()), string);
    painter.end();
    // Room for italic glyphs that lean out of their advance.
    const qreal lean = metrics.height() / 2;
    changed(QRectF(x - lean, y, metrics.horizontalAdvance(string) + 2 * lean, metrics.height()));
}

void ImageSurface::beep() {
    QApplication::beep();
}

void ImageSurface::changed(const QRectF& area) {
    changed_ |= area.toAlignedRect();
}

void ImageSurface::show() {
    if (changed_.isEmpty())
        return;
    window_.repaint(changed_);
    changed_ = QRect();
}

} // namespace setup
