// SPDX-License-Identifier: GPL-3.0-or-later
#include "vector_icon.h"

#include "area_scale.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace cardgen {

namespace {

constexpr qreal kGrid = 32;
constexpr int kSamples = 8; // master pixels per icon pixel
constexpr QRgb kNavy = 0x000080, kRed = 0xff0000, kWhite = 0xffffff, kYellow = 0xffff00,
               kBlack = 0x000000;

QPainterPath polygon(std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
}

QPainterPath rectangle(qreal x, qreal y, qreal width, qreal height) {
    QPainterPath path;
    path.addRect(x, y, width, height);
    return path;
}

// The big T and 10 of the pixel icon, with its proportions: the 0 a ring round a narrow hole.
QPainterPath bigT() {
    return polygon({{1, 3}, {14, 3}, {14, 6}, {10, 6}, {10, 19}, {5, 19}, {5, 6}, {1, 6}});
}
QPainterPath bigOne() {
    return polygon({{18, 8}, {20, 8}, {20, 19}, {18, 19}, {18, 11}, {16, 11}});
}
QPainterPath bigZero() {
    QPainterPath path;
    path.addRoundedRect(22, 8, 6, 11, 2.6, 2.6);
    path.addRoundedRect(24, 9.8, 2, 7.4, 1, 1);
    return path;
}

// The letters of CARTE as centre lines in a box of 2.8 x 4.8 units, left edge `x`.
constexpr qreal kLetterTop = 25.1, kLetterBottom = 29.9, kLetterWidth = 2.8, kLetterStroke = 1.2;

QPainterPath letter(char which, qreal x) {
    const qreal l = x, r = x + kLetterWidth, t = kLetterTop, b = kLetterBottom,
                m = (kLetterTop + kLetterBottom) / 2, c = (l + r) / 2;
    QPainterPath path;
    switch (which) {
    case 'C': {
        const QRectF box(l, t, kLetterWidth, b - t);
        path.arcMoveTo(box, 50);
        path.arcTo(box, 50, 260);
        break;
    }
    case 'A':
        path.moveTo(l, b);
        path.lineTo(c, t);
        path.lineTo(r, b);
        path.moveTo(l + 0.55, m + 0.6);
        path.lineTo(r - 0.55, m + 0.6);
        break;
    case 'R':
        path.moveTo(l, b);
        path.lineTo(l, t);
        path.lineTo(r - 1.2, t);
        path.cubicTo(r + 0.2, t, r + 0.2, m, r - 1.2, m);
        path.lineTo(l, m);
        path.moveTo(r - 1.3, m);
        path.lineTo(r, b);
        break;
    case 'T':
        path.moveTo(l, t);
        path.lineTo(r, t);
        path.moveTo(c, t);
        path.lineTo(c, b);
        break;
    case 'E':
        path.moveTo(r, t);
        path.lineTo(l, t);
        path.lineTo(l, b);
        path.lineTo(r, b);
        path.moveTo(l, m);
        path.lineTo(r - 0.4, m);
        break;
    }
    return path;
}

QString number(qreal value) {
    QString text = QString::number(value, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QStringLiteral("0") : text;
}

QString pathData(const QPainterPath& path) {
    QStringList parts;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const QString point = number(e.x) + ' ' + number(e.y);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            parts << "M" + point;
            break;
        case QPainterPath::LineToElement:
            parts << "L" + point;
            break;
        case QPainterPath::CurveToElement:
            parts << "C" + point;
            break;
        case QPainterPath::CurveToDataElement:
            parts << point;
            break;
        }
    }
    return parts.join(' ');
}

QString colour(QRgb rgb) {
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QChar('0'));
}

} // namespace

std::vector<IconShape> gameIconShapes() {
    std::vector<IconShape> shapes{{rectangle(0, 0, kGrid, kGrid), kNavy}};
    // Each big figure casts a shadow one unit down and right, as in the pixel icon.
    for (const auto& [figure, ink] :
         {std::pair{bigT(), kRed}, {bigOne(), kWhite}, {bigZero(), kWhite}}) {
        shapes.push_back({figure.translated(1, 1), kBlack});
        shapes.push_back({figure, ink});
    }
    shapes.push_back({rectangle(0, 23, kGrid, kGrid - 23), kBlack});
    qreal x = 4.6;
    for (const char c : {'C', 'A', 'R', 'T', 'E'}) {
        shapes.push_back({letter(c, x), kYellow, kLetterStroke});
        x += kLetterWidth + 2.2;
    }
    return shapes;
}

QImage paintIcon(const std::vector<IconShape>& shapes, int size) {
    QImage master(size * kSamples, size * kSamples, QImage::Format_RGB32);
    master.fill(Qt::black);
    {
        QPainter painter(&master);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.scale(master.width() / kGrid, master.height() / kGrid);
        for (const IconShape& shape : shapes) {
            const QColor ink = QColor::fromRgb(0xff000000 | shape.colour);
            if (shape.stroke > 0)
                painter.strokePath(shape.path, QPen(ink, shape.stroke, Qt::SolidLine, Qt::RoundCap,
                                                    Qt::RoundJoin));
            else
                painter.fillPath(shape.path, ink);
        }
    }
    return areaScale(master, QSize(size, size));
}

QByteArray svgIcon(const std::vector<IconShape>& shapes) {
    QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" "
                                 "height=\"256\" viewBox=\"0 0 32 32\">\n");
    for (const IconShape& shape : shapes) {
        const QString d = pathData(shape.path);
        if (shape.stroke > 0)
            svg +=
                QStringLiteral("  <path d=\"%1\" fill=\"none\" stroke=\"%2\" stroke-width=\"%3\" "
                               "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>\n")
                    .arg(d, colour(shape.colour), number(shape.stroke));
        else
            svg += QStringLiteral("  <path d=\"%1\" fill=\"%2\" fill-rule=\"evenodd\"/>\n")
                       .arg(d, colour(shape.colour));
    }
    svg += "</svg>\n";
    return svg.toUtf8();
}

} // namespace cardgen
