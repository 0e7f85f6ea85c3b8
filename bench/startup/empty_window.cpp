// SPDX-License-Identifier: GPL-3.0-or-later
// The yardsticks of the start-up benchmark: an empty Qt window of the game's size and place,
// white all over, started as the game is. With the argument "menus" it also has a menu bar
// with the game's three menu titles: what the toolkit's first text (the font configuration,
// the font database, shaping) costs any window that shows some.

#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <string_view>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("empty");
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    if (argc > 1 && std::string_view(argv[1]) == "menus") {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
        auto* menus = new QMenuBar;
        for (const char* title : {"Partita", "Opzioni", "Guida"})
            menus->addMenu(title);
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setMenuBar(menus);
    }
    const QSize outer(537, 407);
    window.setFixedSize(outer);
    const QRect screen = window.screen()->geometry();
    window.move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    window.show();
    return app.exec();
}
