// SPDX-License-Identifier: GPL-3.0-or-later
// Puts its standard input on the clipboard and keeps it there, answering the programs that ask
// for it, until it is killed; prints "ready" once it owns the clipboard.

#include <QClipboard>
#include <QGuiApplication>
#include <QTimer>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const std::string text(std::istreambuf_iterator<char>(std::cin), {});
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    QTimer::singleShot(0, [] {
        std::puts("ready");
        std::fflush(stdout);
    });
    return application.exec();
}
