// The yardstick of the start-up benchmark: an empty Qt window of the game's size and place,
// white all over, started as the game is.

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("empty");
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    const QSize outer(537, 407);
    window.setFixedSize(outer);
    const QRect screen = window.screen()->geometry();
    window.move((screen.width() - outer.width()) / 2, (screen.height() - outer.height()) / 2);
    window.show();
    return app.exec();
}
