// SPDX-License-Identifier: GPL-3.0-or-later
// Linking tolvenare_icon and setup_icon must make both icons loadable from the resources
// through Qt's icon reader, which must see the pixels the files store (this pins down their
// row order and the nibble order of the 4-bit pixels).

#include "asset_files.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

TEST(IconResources, LoadAsThePixelsTheFilesStore) {
    int argc = 1;
    char name[] = "icon_resources_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // the icon reader is a plugin, found by the application
    for (const char* file : {"tolvenare.ico", "setup.ico"}) {
        SCOPED_TRACE(file);
        const QImage icon =
            QImage(QStringLiteral(":/icone/") + file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(icon.size(), QSize(32, 32));
        const auto stored = parseIcon(readFile(assetPath(QStringLiteral("icons/") + file)));
        ASSERT_TRUE(stored.has_value());
        int mismatches = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                mismatches += icon.pixel(x, y) != stored->palette[stored->indices[y * 32 + x]];
        EXPECT_EQ(mismatches, 0);
    }
}

} // namespace
