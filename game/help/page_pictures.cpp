// SPDX-License-Identifier: GPL-3.0-or-later
#include "help/page_pictures.h"

#include "help/help_file.h"

#include <QBuffer>
#include <QImageReader>

namespace tolvenare::help {

namespace {

// What a picture of that size takes once decoded for the screen: four bytes a pixel.
qint64 decodedBytes(QSize size) {
    return 4LL * size.width() * size.height();
}

QPixmap decode(const QString& file, qint64 allowedBytes) {
    std::optional<QByteArray> content = readRegularFile(file);
    if (!content)
        return {};
    QBuffer buffer(&*content);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The size in the file's header, where the format gives one, refuses a picture before
    // any of it is decoded.
    if (const QSize size = reader.size(); size.isValid() && decodedBytes(size) > allowedBytes)
        return {};
    const QImage image = reader.read();
    if (image.isNull() || decodedBytes(image.size()) > allowedBytes)
        return {};
    return QPixmap::fromImage(image);
}

} // namespace

QPixmap refusedPicture() {
    QPixmap pixel(1, 1);
    pixel.fill(Qt::transparent);
    return pixel;
}

QPixmap PagePictures::picture(const QString& file) {
    if (const auto known = pictures_.constFind(file); known != pictures_.cend())
        return *known;
    QPixmap decoded = decode(file, left_);
    if (decoded.isNull())
        decoded = refusedPicture();
    else
        left_ -= decodedBytes(decoded.size());
    pictures_.insert(file, decoded);
    return decoded;
}

void PagePictures::clear() {
    pictures_.clear();
    left_ = budget_;
}

} // namespace tolvenare::help
