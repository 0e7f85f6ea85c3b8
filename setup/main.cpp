#include "platform/italian.h"
#include "set_up.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    platform::useItalianStandardTexts(app);
    Set_Up window;
    window.showMaximized();
    return app.exec();
}
