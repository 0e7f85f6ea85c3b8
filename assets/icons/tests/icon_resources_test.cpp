// Linking tolvenare_icon and setup_icon must make both icons loadable from the resources
// through Qt's icon reader.

#include <QGuiApplication>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(IconResources, BothIconsLoadAt32By32) {
    int argc = 1;
    char name[] = "icon_resources_test";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv); // the icon reader is a plugin, found by the application
    for (const char* path : {":/icone/tolvenare.ico", ":/icone/setup.ico"}) {
        const QImage icon{QString::fromLatin1(path)};
        ASSERT_FALSE(icon.isNull()) << path;
        EXPECT_EQ(icon.size(), QSize(32, 32)) << path;
        std::set<QRgb> colours;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
                colours.insert(icon.pixel(x, y));
        EXPECT_GE(colours.size(), 5u) << path << " decodes to too few colours to be the icon";
    }
}

} // namespace
