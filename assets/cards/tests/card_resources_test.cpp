// SPDX-License-Identifier: GPL-3.0-or-later
// Linking tolvenare_cards alone must make every card picture loadable from the resources.

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

struct Rendition {
    const char* suffix;
    int scale;
};

TEST(CardResources, EveryFaceLoadsAtEachDensity) {
    for (const Rendition rendition : {Rendition{".bmp", 1}, {"@2x.png", 2}, {"@3x.png", 3}}) {
        for (int number = 1; number <= 40; ++number) {
            const QString name = QStringLiteral(":/carte/carta%1%2")
                                     .arg(number, 2, 10, QChar('0'))
                                     .arg(rendition.suffix);
            const QImage image(name);
            ASSERT_FALSE(image.isNull()) << name.toStdString();
            EXPECT_EQ(image.size(), QSize(62, 100) * rendition.scale) << name.toStdString();
        }
    }
}

TEST(CardResources, BitmapsKeepTheirColourTable) {
    const QImage image(QStringLiteral(":/carte/carta21.bmp"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(image.colorCount(), 255);
    EXPECT_EQ(image.color(0), qRgb(255, 255, 255));
}

} // namespace
