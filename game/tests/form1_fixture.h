// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tests/layouts.h"
#include "tests/recording_player.h"
#include "window/form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace tolvenare::testing {

// A game window with recording players, loaded and shown as the program does it, in an
// empty current directory of its own.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousDir = QDir::currentPath();
        QDir::setCurrent(folder.path());
        window =
            std::make_unique<Form1>(players.factory(), [this](const help::HelpRequest& request) {
                helpRequests.push_back(request);
            });
        window->Form_Load();
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QApplication::processEvents(); // the first show deals
    }
    void TearDown() override {
        window.reset();
        QDir::setCurrent(previousDir);
    }

    // Answers the next message box from inside its own event loop, after looking at it.
    void answerNextBox(QMessageBox::StandardButton answer,
                       std::function<void(QMessageBox*)> look = {}) {
        QTimer::singleShot(0, [answer, look] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr) << "no message box is open";
            if (look)
                look(box);
            box->button(answer)->click();
        });
    }

    void layOut(const Tableau& rows) { tolvenare::testing::layOut(*window, rows); }

    void click(int16_t card) { QTest::mouseClick(window->carta(card), Qt::LeftButton); }
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(window.get(), static_cast<Qt::Key>(keyCode), modifiers);
    }

    QTemporaryDir folder;
    QString previousDir;
    RecordingPlayers players;
    std::vector<help::HelpRequest> helpRequests;
    std::unique_ptr<Form1> window;
};

} // namespace tolvenare::testing
