// SPDX-License-Identifier: GPL-3.0-or-later
#include "window/set_up.h"

#include <QApplication>
#include <QFontInfo>
#include <QScreen>
#include <gtest/gtest.h>

namespace setup {

// The window as it is created, before its first show starts the run.
TEST(SetUpWindow, LooksAsTheInstallersWindow) {
    int argc = 1;
    char name[] = "setup_window_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    Set_Up window;

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Installazione di \"Ferlanzo\""));
    EXPECT_EQ(window.palette().color(QPalette::Window), QColor(44, 44, 44));
    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "a fixed border";
    EXPECT_EQ(window.frameGeometry(), window.screen()->availableGeometry());

    const QFontInfo font(window.font());
    EXPECT_TRUE(font.family() == "Times New Roman" || font.family() == "Liberation Serif")
        << font.family().toStdString();
    EXPECT_DOUBLE_EQ(window.font().pointSizeF(), 19.8);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());

    EXPECT_TRUE(window.windowIcon().availableSizes().contains(QSize(32, 32)));
}

} // namespace setup
