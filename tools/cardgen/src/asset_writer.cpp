// SPDX-License-Identifier: GPL-3.0-or-later
#include "asset_writer.h"

#include "bmp_file.h"
#include "card.h"
#include "contact_sheet.h"
#include "face.h"
#include "ico_file.h"
#include "icons.h"
#include "palette.h"
#include "vector_icon.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>

namespace cardgen {

namespace {

QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush())
        return QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return {};
}

QString writePng(const QString& path, const QImage& image) {
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        return QStringLiteral("cannot write %1: %2").arg(path, writer.errorString());
    return {};
}

} // namespace

QString writeAssets(const QString& root) {
    const QDir dir(root);
    for (const char* folder : {"cards", "icons"})
        if (!dir.mkpath(folder))
            return QStringLiteral("cannot create %1").arg(dir.filePath(folder));

    std::vector<IndexedImage> bitmaps;
    for (int number = 1; number <= kCardCount; ++number) {
        const FaceRenditions face = renderFace(number);
        const QString base =
            dir.filePath(QStringLiteral("cards/carta%1").arg(number, 2, 10, QChar('0')));
        bitmaps.push_back(quantise(face.x1, cardPalette()));
        for (const QString& error :
             {writeFile(base + ".bmp", bmpFile(bitmaps.back())),
              writePng(base + "@2x.png", face.x2), writePng(base + "@3x.png", face.x3)})
            if (!error.isEmpty())
                return error;
    }
    for (const QString& error :
         {writePng(dir.filePath("cards/contact-sheet.png"), contactSheet(bitmaps)),
          writeFile(dir.filePath("icons/tolvenare.ico"), icoFile(gameIcon())),
          writeFile(dir.filePath("icons/setup.ico"), icoFile(setupIcon())),
          writeFile(dir.filePath("icons/tolvenare.svg"), svgIcon(gameIconShapes()))})
        if (!error.isEmpty())
            return error;
    for (const int size : kThemeIconSizes)
        if (const QString error =
                writePng(dir.filePath(QStringLiteral("icons/tolvenare-%1.png").arg(size)),
                         gameThemeIcon(size));
            !error.isEmpty())
            return error;
    return {};
}

} // namespace cardgen
