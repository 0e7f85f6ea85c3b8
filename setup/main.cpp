#include "platform/italian.h"
#include "window/set_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    setup::Set_Up window;
    window.showMaximized();
    return app.exec();
}
