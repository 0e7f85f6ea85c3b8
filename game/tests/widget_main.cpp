// SPDX-License-Identifier: GPL-3.0-or-later
// The entry point of the window tests: one application, with the Italian standard texts the
// programs use, for every test.

#include <platform/italian.h>

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Programs that end are tested in a fresh copy of the test program, not a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    qputenv("QT_QPA_PLATFORM", "offscreen"); // also when CTest lists the tests
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    return RUN_ALL_TESTS();
}
