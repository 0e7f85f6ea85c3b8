// The icons' pixel data as Qt's icon reader decodes it must match the indices the files store,
// which pins down row order and the nibble order of the 4-bit pixels.

#include "asset_files.h"

#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

TEST(Icons, DecodeToThePixelsTheyStore) {
    int argc = 1;
    char name[] = "icon_pixels_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // the icon reader is a plugin, found by the application
    for (const char* file : {"icons/tolvenare.ico", "icons/setup.ico"}) {
        SCOPED_TRACE(file);
        const QString path = assetPath(QString::fromLatin1(file));
        const auto icon = parseIcon(readFile(path));
        ASSERT_TRUE(icon.has_value());
        const QImage decoded = QImage(path).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(decoded.size(), QSize(32, 32));
        int mismatches = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                mismatches += decoded.pixel(x, y) != icon->palette[icon->indices[y * 32 + x]];
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
